# Sources of the economy's boosts folder.
list(APPEND FRY_ECONOMY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ADMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoostMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineMgr.cpp
)
