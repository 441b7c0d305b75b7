# Tests of the framework's save folder.
list(APPEND FRY_FRAMEWORK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/LocalSaveTest.cpp
)
