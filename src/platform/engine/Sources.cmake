# Sources of the engine's engine folder: the engine and the registration of its component types.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineComponents.cpp
)
