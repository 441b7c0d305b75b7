# Tests of the world simulation.
set(FRY_SIMULATION_TESTS
)
