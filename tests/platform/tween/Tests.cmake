# Tests of the engine's tween folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/EaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweensTest.cpp
)
