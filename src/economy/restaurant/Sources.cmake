# Sources of the economy's restaurant folder.
list(APPEND FRY_ECONOMY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RestaurantInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SeatInfo.cpp
)
