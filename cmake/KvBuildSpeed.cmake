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

option(KV_UNITY "Compile each library and test program in batches of sources (unity build)" ON)
set(KV_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")
option(KV_PCH "Precompile the headers most files include" ON)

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
  target_precompile_headers(${carrier} PRIVATE ${A_PCH})
endfunction()

# Unity batches and the family's shared header image for one test program.
function(kv_speed_up_test target carrier)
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
