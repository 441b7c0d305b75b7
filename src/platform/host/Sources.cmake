# Sources of the engine's host folder: the headless host, the SDL window host, SDL and fontconfig opened at
# their first use, and the device's locale.
list(APPEND FRY_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LibraryLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceLocale.cpp
)
