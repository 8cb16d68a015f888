# Strings, objects, exceptions, time and GUIDs of the framework stand-in.
set(AFX_CORE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/CString.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/WideFormat.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/StringHelpers.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CRuntimeClass.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CObject.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CException.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SimpleExceptions.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CFileException.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CArchiveException.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CTimeSpan.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CTime.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SystemTime.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Guid.cpp
)
set(AFX_CORE_TESTS
)
