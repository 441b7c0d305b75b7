# Sources of the economy's worlds folder.
list(APPEND FRY_ECONOMY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FarmInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavedUnlockState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldMgr.cpp
)
