# Sources of the economy's missions folder.
list(APPEND FRY_ECONOMY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MissionInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionMgr.cpp
)
