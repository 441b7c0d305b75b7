# Tests of the economy's upgrades folder.
list(APPEND FRY_ECONOMY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeCardTest.cpp
)
