# Tests of the engine's input folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
)
