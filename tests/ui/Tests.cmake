# Tests of the game's interface (built into simulation_tests).
list(APPEND FRY_SIMULATION_TESTS
)
