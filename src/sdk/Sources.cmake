# Sources of the advertisement and analytics facade.
set(FRY_SDK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstantAdProvider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SDKBundle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimulatedAdProvider.cpp
)
