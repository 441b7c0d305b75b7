# Tests of the framework's launch folder.
list(APPEND FRY_FRAMEWORK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/LaunchTest.cpp
)
