# Sources of the framework's window folder: windows, their manager, masks, the interface root and hit test.
list(APPEND FRY_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowEnums.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BaseWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaskItemView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIRootTwoD.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TandoGraphicRaycaster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameworkComponents.cpp
)
