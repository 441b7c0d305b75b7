# Tests of the engine's particles folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystemTest.cpp
)
