# Tests of the engine's host folder.
list(APPEND FRY_PLATFORM_TESTS
)
