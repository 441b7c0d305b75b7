# Tests of the economy's worlds folder.
list(APPEND FRY_ECONOMY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/FarmInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SavedValuesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldMgrTest.cpp
)
