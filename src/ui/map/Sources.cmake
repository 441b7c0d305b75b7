# Sources of the map window: the worlds' icons and entries.
list(APPEND FRY_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WorldItemUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapWindow.cpp
)
