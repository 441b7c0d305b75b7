# Tests of the engine's engine folder: the frame order and the hosts.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/EngineFrameTest.cpp
)
