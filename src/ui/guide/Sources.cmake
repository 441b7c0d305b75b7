# Sources of the first-run guide.
list(APPEND FRY_UI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuideHandPlacement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideMgr.cpp
)
