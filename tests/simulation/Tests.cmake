# Tests of the world simulation.
set(FRY_SIMULATION_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/SimulationTestBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FarmTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProductionLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RestaurantTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RotateProxyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageAndHandOverTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkerAndTruckTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldScreenshotTest.cpp
)
