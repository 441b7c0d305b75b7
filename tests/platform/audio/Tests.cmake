# Tests of the engine's audio folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AudioMixerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSourceTest.cpp
)
