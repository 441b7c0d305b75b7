# Tests of the game camera (built into the simulation test program, whose set-up they share).
list(APPEND FRY_SIMULATION_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/CameraMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointerRelayTest.cpp
)
