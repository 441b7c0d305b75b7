# Sources of the framework's core folder: single instances, the message bus and its payloads.
list(APPEND FRY_FRAMEWORK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TypeName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ISingleton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingletonComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Payload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Send.cpp
)
