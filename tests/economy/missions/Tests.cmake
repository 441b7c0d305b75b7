# Tests of the economy's missions folder.
list(APPEND FRY_ECONOMY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/MissionTest.cpp
)
