# Sources of the framework's launch folder: start-up, game state, battle, player, scene loads, routine host.
list(APPEND FRY_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CoDelegator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattleMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameStateMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadSceneMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Launch.cpp
)
