# Sources of the small windows over play: the tip strip, the reviewer's diamonds, the bonus offer and the
# offline earnings.
list(APPEND FRY_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MsgTipWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtraDiamondWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlyRewardWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineWindow.cpp
)
