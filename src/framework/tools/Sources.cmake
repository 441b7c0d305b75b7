# Sources of the framework's tools folder: number and time texts, colours, random picks, curves, helpers.
list(APPEND FRY_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NumberFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefUnitsSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EMath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RatePlugin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Util.cpp
)
