# Sources of the economy's upgrades folder.
list(APPEND FRY_ECONOMY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeMgr.cpp
)
