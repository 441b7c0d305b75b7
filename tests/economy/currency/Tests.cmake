# Tests of the economy's currency folder.
list(APPEND FRY_ECONOMY_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/BalanceTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgMgrTest.cpp
)
