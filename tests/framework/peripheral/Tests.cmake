# Tests of the framework's peripheral folder.
list(APPEND FRY_FRAMEWORK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/PeripheralMgrTest.cpp
)
