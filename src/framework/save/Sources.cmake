# Sources of the framework's save folder: the saved-state layer and its JSON wrappers.
list(APPEND FRY_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LocalSave.cpp
)
