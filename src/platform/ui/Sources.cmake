# Sources of the engine's ui folder: canvases, elements, effects, buttons, the hit test and event system.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RectTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Graphic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shadow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Outline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicRaycaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextMesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UISystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiComponents.cpp
)
