# Tests of the framework's core folder: single instances and the message bus.
list(APPEND FRY_FRAMEWORK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/SingletonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SendTest.cpp
)
