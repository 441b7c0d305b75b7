# Tests of the engine's navigation folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshAgentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavCrowdTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavRestTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavLoneWalkTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavIslandBuildTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavSparedTest.cpp
)
