# Collections, files and archives of the framework stand-in.
set(AFX_FILE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/CFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CMemFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CStdioFile.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/CArchive.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Collections.cpp
)
set(AFX_FILE_TESTS
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/archive_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/collections_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/cfile_file_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/stdio_file_test.cpp
)
