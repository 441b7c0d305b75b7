# Tests of the framework's refdata folder: the table parser, column readers, records, the loader and text labels.
list(APPEND FRY_FRAMEWORK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/D2TableMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefBaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefRecordsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefDataMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefLanguageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LangProxyTest.cpp
)
