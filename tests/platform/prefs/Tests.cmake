# Tests of the engine's prefs folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/PrefStoreTest.cpp
)
