# Sources of the engine's text folder: the font, the glyph atlas and text layout.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Utf8.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphAtlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayout.cpp
)
