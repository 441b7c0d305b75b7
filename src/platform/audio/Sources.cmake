# Sources of the engine's audio folder: clips (WAV decoding), the mixer, the SDL output and audio sources.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioMixer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
)
