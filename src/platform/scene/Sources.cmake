# Sources of the engine's scene folder: objects, transforms, components, templates, the component registry.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonMath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Layers.cpp
)
