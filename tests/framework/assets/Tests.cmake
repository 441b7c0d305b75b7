# Tests of the framework's assets folder: loading by name, the object pool and the sound player.
list(APPEND FRY_FRAMEWORK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/LocalAssetMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectPoolTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoRecycleFXTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundMgrTest.cpp
)
