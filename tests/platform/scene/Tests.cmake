# Tests of the engine's scene folder.
list(APPEND FRY_PLATFORM_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/TransformTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentLifecycleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActiveStateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameStepsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneDestroyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneQueryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateInstantiateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonMathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CachedHandleTest.cpp
)
