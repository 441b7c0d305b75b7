# Tests of the engine's animation folder: controller assets, states, poses, events and the engine's step.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorControllerAssetTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorStateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorPoseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationCurveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorFramePoseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorDeferredPoseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorEventTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorEngineTest.cpp
)
