# Sources of the notices: banners the game shows over everything when something needs the player to know.
list(APPEND FRY_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SaveNotice.cpp
)
