# Tests of the engine's ui folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/RectTransformTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GraphicRaycasterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColliderFallbackTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiComponentsTest.cpp
)
