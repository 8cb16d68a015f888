vtx_bench(platform_ole_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/compound_file_bench.cpp
  AREAS platform_ole platform_afx platform_crt)
