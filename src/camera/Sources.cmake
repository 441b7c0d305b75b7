# Sources of the game camera.
set(FRY_CAMERA_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CameraMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointerRelay.cpp
)
