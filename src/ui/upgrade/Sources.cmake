# Sources of the upgrade-card window and its cards.
list(APPEND FRY_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeWindow.cpp
)
