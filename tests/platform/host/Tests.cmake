# Tests of the engine's host folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/DeviceLocaleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlLibraryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemFontTest.cpp
)
