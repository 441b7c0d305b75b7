# Sources of the economy's factory folder.
list(APPEND FRY_ECONOMY_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BeltInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarrierQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FactoryInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorInfo.cpp
)
