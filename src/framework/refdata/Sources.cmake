# Sources of the framework's refdata folder: the table parser, the record classes, their loader, text labels.
list(APPEND FRY_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TableText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemLanguage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/D2TableMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefFloor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefMission.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefUpgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefBoost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefUnits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefLanguage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefShop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefSign.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefTask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefDataMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LangProxy.cpp
)
