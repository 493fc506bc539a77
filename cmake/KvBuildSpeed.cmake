# What keeps a cold build short on a small machine: unity batches and precompiled headers (the
# fast linker is cmake/KvLinker.cmake). Each is a switch of its own, so its cost and saving can be measured alone
# (docs/BUILD-COST.md); none changes what the program or a test does.
#
#   KV_UNITY   the sources of the libraries and of each test program compile in batches of
#              KV_UNITY_BATCH files: a header every file includes is read once per batch. Names a
#              .cpp keeps to itself (its anonymous namespace, `static`, kv::detail) are therefore
#              unique within their library or test program, and no .cpp leaves a file-scope
#              `using namespace` behind for the next file of its batch.
#   KV_PCH     the headers most files read are compiled once: the standard library for the engine,
#              Qt Widgets for the interface, and for the tests GoogleTest and GoogleMock with the
#              same. The ~30 test programs share one header image per family (engine tests, window
#              tests) through a small carrier target each, built with exactly their flags.
#   KV_DEBUG_INFO  the debug information of every object when the build type asks for some
#              (RelWithDebInfo, Debug): -g1 by default, the line tables and functions a stack (a
#              sanitizer's report, a debugger's backtrace, perf) needs, without the types and
#              variables of every inlined Qt and standard library template, which cost the
#              libraries' batches half their compile time. -g for a debugging session that
#              reads variables (a build folder of its own: cmake -DKV_DEBUG_INFO=-g).
#   KV_TEST_DEBUG_INFO  the debug information of the tests' own code: -g1 by default, whatever
#              KV_DEBUG_INFO says, since a test file is mostly GoogleTest's macros.
#   KV_LEAN_MOC  moc reads only the project's headers (kv_lean_moc below).
#   KV_TEST_OPTIMIZE  the optimization of the tests' own code: the test programs, their support
#              library and main, and their header images. -O0 by default: a test file is mostly
#              GoogleTest's macros, whose optimization costs more time than the test saves at run
#              time; the code under test (the libraries) keeps the build type's optimization.

option(KV_UNITY "Compile each library and test program in batches of sources (unity build)" ON)
set(KV_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")
option(KV_PCH "Precompile the headers most files include" ON)
set(KV_TEST_OPTIMIZE "-O0" CACHE STRING "Optimization flags of the tests' own code (empty: the build type's)")
set(KV_DEBUG_INFO "-g1" CACHE STRING "Debug information of every object in a build type with -g (empty: the build type's)")
set(KV_TEST_DEBUG_INFO "-g1" CACHE STRING "Debug information of the tests' own code (empty: the build type's)")
option(KV_LEAN_MOC "Run moc with only the project's own include folders" ON)

# After the build type's flags on every compile line, so it wins over their -g.
if(KV_DEBUG_INFO)
  add_compile_options("$<$<CONFIG:RelWithDebInfo,Debug>:${KV_DEBUG_INFO}>")
endif()

# --- Precompiled headers ---------------------------------------------------------------------------
# ccache caches compilations that use a header image only with the sloppiness dev/setup.sh sets
# (pch_defines,time_macros) and, for clang, without the image's time stamp.
if(KV_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Xclang -fno-pch-timestamp)
endif()

# The standard library headers the engine's files include most.
set(KV_PCH_STD
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <cstring> <exception> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <optional> <set> <stdexcept> <string> <string_view>
  <unordered_map> <utility> <vector>)
# Qt Widgets as the interface's files use it.
set(KV_PCH_QT <QtWidgets> <QString> <QPainter>)
set(KV_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# The tests' own code compiles with KV_TEST_OPTIMIZE and KV_TEST_DEBUG_INFO (after the build
# type's flags, so they win).
function(kv_test_code target)
  if(KV_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE ${KV_TEST_OPTIMIZE})
  endif()
  if(KV_TEST_DEBUG_INFO)
    target_compile_options(${target} PRIVATE ${KV_TEST_DEBUG_INFO})
  endif()
endfunction()

# Unity batches (and, with `pch`, the precompiled headers) for one library.
function(kv_speed_up target)
  cmake_parse_arguments(A "" "" "PCH" ${ARGN})
  if(KV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH})
  endif()
  if(KV_PCH AND A_PCH)
    target_precompile_headers(${target} PRIVATE ${A_PCH})
  endif()
endfunction()

# A target that only carries the header image the test programs of one family share. It is built
# with exactly the flags, definitions and include folders of those programs (it links what they
# link); `REUSE_FROM` needs that.
function(kv_test_pch_carrier carrier)
  cmake_parse_arguments(A "" "" "LINK;PCH" ${ARGN})
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${carrier}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// Carries the precompiled headers of the tests.\n")
  add_library(${carrier} OBJECT ${src})
  target_link_libraries(${carrier} PRIVATE ${A_LINK})
  kv_warnings(${carrier})
  kv_test_code(${carrier})
  target_precompile_headers(${carrier} PRIVATE ${A_PCH})
endfunction()

# Unity batches and the family's shared header image for one test program.
function(kv_speed_up_test target carrier)
  kv_test_code(${target})
  if(KV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KV_UNITY_BATCH})
    # GCC warns when a type of an included file's anonymous namespace is the base of a class
    # outside it, as a test fixture is of its TEST_F cases: in a batch every .cpp is an included
    # file, so the warning, meant for headers, would speak of every such test.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(KV_PCH AND TARGET ${carrier})
    target_precompile_headers(${target} REUSE_FROM ${carrier})
  endif()
endfunction()

# The moc code of a library with AUTOMOC. Left to itself AUTOMOC compiles the moc code of every
# header in one file (mocs_compilation.cpp), which reads all the library's headers once more and
# is one long step that nothing else of the library builds beside. Here the library's sources go
# into batches of KV_UNITY_BATCH chosen here (UNITY_BUILD_MODE GROUP), and each batch ends with a
# file written at configuration that includes the moc code of its sources' headers
# ("ui/x/moc_TForm.cpp"): the moc code compiles in the batch that has just read those headers.
# A header that gains Q_OBJECT after the configuration is compiled by AUTOMOC's own file until the
# next configuration; one that loses it leaves an empty moc file. A source with flags of its own
# compiles alone, as in CMake's own batches, with its header's moc code in AUTOMOC's file.
function(kv_moc_in_batches target)
  if(NOT KV_UNITY)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  get_target_property(srcdir ${target} SOURCE_DIR)
  get_target_property(bindir ${target} BINARY_DIR)
  set(root ${PROJECT_SOURCE_DIR}/src)
  set(group 0)
  set(count 0)
  set(mocs "")
  set(written "")
  foreach(src IN LISTS srcs)
    if(NOT src MATCHES "\\.cpp$" OR src MATCHES "^\\$<")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src ${srcdir}/${src})
    endif()
    set(alone FALSE)
    foreach(p COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES SKIP_UNITY_BUILD_INCLUSION)
      get_source_file_property(v ${src} TARGET_DIRECTORY ${target} ${p})
      if(v)
        set(alone TRUE)
      endif()
    endforeach()
    if(alone)
      continue()
    endif()
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${target}_${group})
    string(REGEX REPLACE "\\.cpp$" ".h" header ${src})
    if(EXISTS ${header})
      file(STRINGS ${header} qt_macro REGEX "^[ \t]*Q_(OBJECT|GADGET|NAMESPACE)" LIMIT_COUNT 1)
      if(qt_macro)
        file(RELATIVE_PATH rel ${root} ${header})
        get_filename_component(dir ${rel} DIRECTORY)
        get_filename_component(base ${rel} NAME_WE)
        string(APPEND mocs "#include \"${dir}/moc_${base}.cpp\"\n")
      endif()
    endif()
    math(EXPR count "${count} + 1")
    if(count EQUAL KV_UNITY_BATCH)
      _kv_moc_batch_file()
    endif()
  endforeach()
  if(count GREATER 0)
    _kv_moc_batch_file()
  endif()
  # Files of batches that no longer exist (fewer sources than at the last configuration).
  file(GLOB old ${bindir}/${target}_mocs/*.cpp)
  foreach(f IN LISTS old)
    if(NOT f IN_LIST written)
      file(REMOVE ${f})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# One batch's moc file (a macro of kv_moc_in_batches: it reads and resets its variables).
macro(_kv_moc_batch_file)
  if(mocs)
    set(file ${bindir}/${target}_mocs/mocs_${group}.cpp)
    # CONFIGURE rewrites the file only when its text changed, so a configuration rebuilds nothing.
    file(CONFIGURE OUTPUT ${file} CONTENT "// The moc code of the headers of one batch (cmake/KvBuildSpeed.cmake).\n${mocs}" @ONLY)
    target_sources(${target} PRIVATE ${file})
    set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${target}_${group})
    list(APPEND written ${file})
  endif()
  math(EXPR group "${group} + 1")
  set(count 0)
  set(mocs "")
endmacro()

# moc for the AUTOMOC of a library, and when it runs. With KV_LEAN_MOC moc is called through
# cmake/KvMoc.sh.in, which hands it only the project's own include folders: given all of them, moc
# reads some 500 headers of Qt and the standard library for every header it is asked about (about
# 2 s each, 150 of them); without them it writes the same code in a twentieth of the time, since
# Q_OBJECT, signals, slots and properties are moc's own words. And the moc step waits for nothing
# (AUTOGEN_ORIGIN_DEPENDS): by default it waits until every library the target links is built,
# although it reads only source files, so the interface's whole road started after the engine's.
function(kv_lean_moc target)
  set_target_properties(${target} PROPERTIES AUTOGEN_ORIGIN_DEPENDS OFF)
  if(NOT KV_LEAN_MOC)
    return()
  endif()
  get_target_property(KV_MOC_REAL Qt6::moc LOCATION)
  set(wrapper ${PROJECT_BINARY_DIR}/kv-moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/KvMoc.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
endfunction()
