# Sources of the engine's render folder: camera, window, renderer, shapes, lights, screenshots.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlFrameCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlTextureCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Light.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NullRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrimitiveMesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screenshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlGlWindow.cpp
)
