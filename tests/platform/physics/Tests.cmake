# Tests of the engine's physics folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ColliderShapeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaycastTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorldTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointerColliderRelayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ColliderListTest.cpp
)
