# Tests of the engine's core folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/MathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WallClockTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTimeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogTest.cpp
)
