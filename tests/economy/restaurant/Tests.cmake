# Tests of the economy's restaurant folder.
list(APPEND FRY_ECONOMY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/RestaurantInfoTest.cpp
)
