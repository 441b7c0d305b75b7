# Sources of the HUD: the play window with its top bar, missions and flying reward, the balances window, the
# loading curtain and the flying coins.
list(APPEND FRY_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ClickListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HudLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlyRewardProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FxCoinProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TopDataWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HudComponents.cpp
)
