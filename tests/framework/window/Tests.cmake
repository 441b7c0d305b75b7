# Tests of the framework's window folder: windows, animations, groups, masks, root, hit test, templates.
list(APPEND FRY_FRAMEWORK_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/WindowMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowAnimTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaskItemViewTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIRootTwoDTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TandoGraphicRaycasterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowTemplatesTest.cpp
)
# Needs a GL context: built into framework_gl_tests (see tests/framework/CMakeLists.txt).
list(APPEND FRY_FRAMEWORK_GL_TESTS
  ${CMAKE_CURRENT_LIST_DIR}/WindowRenderTest.cpp
)
