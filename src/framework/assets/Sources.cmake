# Sources of the framework's assets folder: asset loading by name, the object pool and the sound player.
list(APPEND FRY_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LocalAssetMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoRecycleFX.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioMixer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundMgr.cpp
)
# The sound output is SDL audio; the engine library keeps SDL to itself, so these files name SDL's headers on
# their own (SDL is linked through the engine library).
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp ${CMAKE_CURRENT_LIST_DIR}/AudioDevice.cpp
  PROPERTIES INCLUDE_DIRECTORIES "${SDL2_INCLUDE_DIRS}" COMPILE_OPTIONS "${SDL2_CFLAGS_OTHER}")
