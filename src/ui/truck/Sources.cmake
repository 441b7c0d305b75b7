# Sources of the truck window.
list(APPEND FRY_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TruckWindow.cpp
)
