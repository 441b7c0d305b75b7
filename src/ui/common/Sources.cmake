# Sources shared by the truck, map and upgrade-card windows: child lookup, the pop tweens, registration.
list(APPEND FRY_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PopScale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldWindows.cpp
)
