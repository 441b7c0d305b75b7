# Sources of the building panels: the level and lock panels that float in the world beside the buildings.
list(APPEND FRY_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PanelLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuildingPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LockPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FactoryUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WaiterUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorkerUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FactoryLockUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RestaurantLockUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenEdgeFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePanels.cpp
)
