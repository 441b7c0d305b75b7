# Sources of the engine's particles folder: the particle effect component.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
)
