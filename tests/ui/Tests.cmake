# Tests of the game's interface (built into simulation_tests).
list(APPEND FRY_SIMULATION_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/GuideHandPlacementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LockPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelBindingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelRenderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenEdgeFitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TruckWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapWindowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeWindowTest.cpp
)
