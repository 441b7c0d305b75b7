# Sources of the framework's peripheral folder: grade, score, shop, tasks, sign-in, settings, rating.
list(APPEND FRY_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GradeMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScoreMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SignMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateMgr.cpp
)
