# Sources of the engine's navigation folder: floors, obstacles, agents, the mesh build and the crowd.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavObstacle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshAgent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavComponents.cpp
)
