# Sources of the engine's animation folder: controller assets, clips, the Animator component and its service.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimationClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationSystem.cpp
)
