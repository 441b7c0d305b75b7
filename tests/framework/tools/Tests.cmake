# Tests of the framework's tools folder.
list(APPEND FRY_FRAMEWORK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ToolMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilTest.cpp
)
