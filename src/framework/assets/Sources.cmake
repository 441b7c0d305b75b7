# Sources of the framework's assets folder: asset loading by name, the object pool and the sound player (over
# the engine's audio folder).
list(APPEND FRY_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LocalAssetMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoRecycleFX.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundMgr.cpp
)
