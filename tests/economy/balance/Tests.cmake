# Tests of the shipped tables and their balance.
list(APPEND FRY_ECONOMY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/ShippedTablesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionChainTest.cpp
)
