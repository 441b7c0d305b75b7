# Sources of the engine's tween folder: eases, path curves, the tween kinds and the tween system.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Ease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IFadeTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenRef.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tweens.cpp
)
