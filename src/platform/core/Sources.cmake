# Sources of the engine's core folder: log, time, wall clock, random.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LogCapture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WallClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Math.cpp
)
