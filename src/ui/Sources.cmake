# Sources of the game's interface.
set(FRY_UI_SOURCES
)
include(${CMAKE_CURRENT_LIST_DIR}/panels/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/notices/Sources.cmake)
