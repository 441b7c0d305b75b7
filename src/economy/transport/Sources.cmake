# Sources of the economy's transport folder.
list(APPEND FRY_ECONOMY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CarInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TruckInfo.cpp
)
