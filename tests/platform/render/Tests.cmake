# Tests of the engine's render folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlRendererTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshRendererTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrimitiveMeshTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderDemoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlGlWindowTest.cpp
)
