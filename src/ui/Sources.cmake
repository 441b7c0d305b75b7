# Sources of the game's interface.
set(FRY_UI_SOURCES
)
include(${CMAKE_CURRENT_LIST_DIR}/panels/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/hud/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/windows/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/guide/Sources.cmake)
# The truck, map and upgrade-card windows.
include(${CMAKE_CURRENT_LIST_DIR}/common/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/map/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/truck/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/upgrade/Sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/notices/Sources.cmake)
