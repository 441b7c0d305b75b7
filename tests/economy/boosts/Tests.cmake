# Tests of the economy's boosts folder.
list(APPEND FRY_ECONOMY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ADMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoostMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineMgrTest.cpp
)
