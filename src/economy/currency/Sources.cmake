# Sources of the economy's currency folder.
list(APPEND FRY_ECONOMY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BalanceText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MsgMgr.cpp
)
