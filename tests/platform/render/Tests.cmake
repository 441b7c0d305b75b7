# Tests of the engine's render folder. The ones that need a GL context go in their own program
# (FRY_PLATFORM_GL_TESTS): the GL driver keeps allocations past exit that are not ours to free.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/CameraTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraListTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshRendererTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrimitiveMeshTest.cpp
)
list(APPEND FRY_PLATFORM_GL_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/GlRendererTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureSurfaceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderDemoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlGlWindowTest.cpp
)
