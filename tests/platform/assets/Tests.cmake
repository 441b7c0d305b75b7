# Tests of the engine's assets folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/AssetStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngIoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateLoadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonErrorTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonQuickReaderTest.cpp
)
