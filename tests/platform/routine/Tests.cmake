# Tests of the engine's routine folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/RoutinesTest.cpp
)
