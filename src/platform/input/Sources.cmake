# Sources of the engine's input folder: the primary pointer.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Input.cpp
)
