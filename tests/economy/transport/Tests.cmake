# Tests of the economy's transport folder.
list(APPEND FRY_ECONOMY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/CarInfoTest.cpp
)
