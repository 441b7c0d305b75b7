# Tests of the engine's text folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/Utf8Test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlyphAtlasTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayoutTest.cpp
)
