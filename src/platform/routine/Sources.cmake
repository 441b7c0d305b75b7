# Sources of the engine's routine folder: delayed routines (C++20 coroutines) and their scheduler.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Routine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Routines.cpp
)
