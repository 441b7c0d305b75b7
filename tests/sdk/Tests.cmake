# Tests of the advertisement and analytics facade (built into economy_tests).
list(APPEND FRY_ECONOMY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SDKBundleTest.cpp
)
