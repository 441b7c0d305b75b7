# Sources of the engine's prefs folder.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PrefStore.cpp
)
