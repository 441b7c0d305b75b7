# Sources of the map window: the worlds' icons and entries, and travel between worlds.
list(APPEND FRY_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WorldTravel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldItemUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapWindow.cpp
)
