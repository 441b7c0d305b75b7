# Sources of the engine's assets folder.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AssetStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngIo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonErrorText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonQuickReader.cpp
)
