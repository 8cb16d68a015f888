# Helpers shared by every folder of src/.
#
# vtx_area(NAME SOURCES ... [DEPS area...] [LIBS lib...])
#   One area of the program: an object library vtx_NAME whose objects all end up in
#   libvtxapp (object libraries keep every static registration). DEPS names the
#   areas whose headers and libraries it uses.
#
# A large area (geometry, core) is one object library whose sub-folders add their
# sources with target_sources(vtx_AREA PRIVATE ...).
#
# vtx_test(NAME SOURCES ... AREAS area... [LIBS lib...])
#   A GoogleTest executable linked against libvtxapp. AREAS names the areas the
#   test exercises (documentation only: the areas depend on each other too closely
#   for per-area links to stay right as they grow).
#
# vtx_forms(TARGET FORM.ui ...)
#   Compiles Designer forms into ui_<Form>.h for the target (vtx_area and vtx_test
#   do it for the forms among their SOURCES).
#
# vtx_bench(NAME SOURCES ... AREAS area...)
#   A Google Benchmark executable, linked the same way.

define_property(GLOBAL PROPERTY VTX_AREAS BRIEF_DOCS "areas" FULL_DOCS "object libraries of libvtxapp")

function(vtx_area name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;LIBS" ${ARGN})
  if(NOT A_SOURCES)
    # Sources come later from sub-folders; an empty unit keeps CMake content meanwhile.
    set(A_SOURCES ${PROJECT_SOURCE_DIR}/src/empty.cpp)
  endif()
  add_library(vtx_${name} OBJECT ${A_SOURCES})
  vtx_forms(vtx_${name} ${A_SOURCES})
  target_include_directories(vtx_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(d ${A_DEPS})
    # Usage requirements only; objects are gathered by the final link.
    target_include_directories(vtx_${name} PUBLIC $<TARGET_PROPERTY:vtx_${d},INTERFACE_INCLUDE_DIRECTORIES>)
    # Read now (DEPS are declared first): a generator expression here would reach
    # libvtxapp's link line unevaluated.
    get_target_property(dep_libs vtx_${d} INTERFACE_LINK_LIBRARIES)
    if(dep_libs)
      target_link_libraries(vtx_${name} PUBLIC ${dep_libs})
    endif()
    target_compile_definitions(vtx_${name} PUBLIC $<TARGET_PROPERTY:vtx_${d},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
  if(A_LIBS)
    target_link_libraries(vtx_${name} PUBLIC ${A_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY VTX_AREAS ${name})
endfunction()

# An area named "app" stands for the whole of libvtxapp (the shared library), for
# tests that need most of the program.
function(_vtx_link_areas target)
  foreach(a ${ARGN})
    if(a STREQUAL "app")
      target_link_libraries(${target} PRIVATE vtxapp_lib)
    else()
      target_link_libraries(${target} PRIVATE vtx_${a})
    endif()
  endforeach()
endfunction()

# Designer forms: the .ui files among a target's sources become ui_<Form>.h in the
# current binary folder (a source beside the form includes it), remade whenever the
# form changes. A sub-folder that adds forms to an area calls vtx_forms(area ...).
function(vtx_forms target)
  set(forms "")
  foreach(s ${ARGN})
    if(s MATCHES "\.ui$")
      list(APPEND forms ${s})
    endif()
  endforeach()
  if(forms)
    qt6_wrap_ui(headers ${forms})
    target_sources(${target} PRIVATE ${headers})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()

function(vtx_test name)
  cmake_parse_arguments(A "" "" "SOURCES;AREAS;LIBS" ${ARGN})
  if(VTX_FUZZ)
    # The fuzz build makes the fuzz targets; the tests stay out of it (the normal
    # builds replay the fuzz inputs), declared so that folders may still set them up.
    add_executable(${name} EXCLUDE_FROM_ALL ${A_SOURCES})
    target_link_libraries(${name} PRIVATE vtxapp_lib GTest::gtest GTest::gtest_main GTest::gmock ${A_LIBS})
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  vtx_forms(${name} ${A_SOURCES})
  # Every test links the program's shared library, so it sees every area with its
  # registrations exactly once; AREAS only documents what the test exercises.
  target_link_libraries(${name} PRIVATE vtxapp_lib GTest::gtest GTest::gtest_main GTest::gmock ${A_LIBS})
  # GoogleTest's assertions expand into an if/else of their own, so a guarded
  # `if (c) EXPECT_...;` is read as a dangling else although it means what it says.
  target_compile_options(${name} PRIVATE -Wno-dangling-else)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
  # Tests find their fixture files through this definition.
  target_compile_definitions(${name} PRIVATE VTX_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    VTX_PROGRAM_SOURCE_DIR="${PROJECT_SOURCE_DIR}/src")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

function(vtx_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;AREAS;LIBS" ${ARGN})
  if(NOT VTX_BENCH)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE vtxapp_lib benchmark::benchmark benchmark::benchmark_main ${A_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
    BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
endfunction()

# libvtxapp: every area's objects in one shared library; the program and the driver
# link against it.
function(vtx_finish)
  get_property(areas GLOBAL PROPERTY VTX_AREAS)
  add_library(vtxapp_lib SHARED ${PROJECT_SOURCE_DIR}/src/vtxapp_lib.cpp)
  set_target_properties(vtxapp_lib PROPERTIES OUTPUT_NAME vtxapp)
  _vtx_link_areas(vtxapp_lib ${areas})
  target_link_libraries(vtxapp_lib PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
  foreach(a ${areas})
    target_link_libraries(vtxapp_lib PUBLIC $<TARGET_PROPERTY:vtx_${a},INTERFACE_LINK_LIBRARIES>)
    target_include_directories(vtxapp_lib PUBLIC $<TARGET_PROPERTY:vtx_${a},INTERFACE_INCLUDE_DIRECTORIES>)
    # Outside libraries' headers stay system headers for everything that links the
    # program, so their warnings do not drown ours.
    get_target_property(sys_dirs vtx_${a} INTERFACE_SYSTEM_INCLUDE_DIRECTORIES)
    if(sys_dirs)
      target_include_directories(vtxapp_lib SYSTEM PUBLIC ${sys_dirs})
    endif()
  endforeach()

  add_executable(vtxapp ${PROJECT_SOURCE_DIR}/src/SOURCE/main.cpp)
  target_link_libraries(vtxapp PRIVATE vtxapp_lib)

  # The controller driver: its own module, named so that the program finds it
  # beside itself.
  add_library(zarek MODULE ${VTX_DRIVER_SOURCES})
  target_link_libraries(zarek PRIVATE vtxapp_lib)
  set_target_properties(zarek PROPERTIES PREFIX "" OUTPUT_NAME interfac)
  add_dependencies(vtxapp zarek)
endfunction()
