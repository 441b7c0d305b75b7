# Sources of the engine's physics folder: colliders, ray and overlap queries, trigger areas, pointer presses.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ColliderShape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SphereCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointerColliderRelay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsComponents.cpp
)
