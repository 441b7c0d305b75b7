# Tests of the economy's factory folder.
list(APPEND FRY_ECONOMY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BeltInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FactoryInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorInfoTest.cpp
)
