# Tests of the framework's window folder.
list(APPEND FRY_FRAMEWORK_TESTS
)
