# Sources of the engine's host folder: the headless host and the SDL window host.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHost.cpp
)
