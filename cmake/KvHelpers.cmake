# Helper functions shared by every CMakeLists of the project.

function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Walks the link closure of a target and fails when any Qt library is part of it.
function(kv_collect_links target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(TARGET ${t})
      get_target_property(type ${t} TYPE)
      set(props INTERFACE_LINK_LIBRARIES)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND props LINK_LIBRARIES)
      endif()
      foreach(p ${props})
        get_target_property(libs ${t} ${p})
        if(libs)
          foreach(l ${libs})
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
            list(APPEND todo ${l})
          endforeach()
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(kv_check_engine_has_no_qt target)
  kv_collect_links(${target} all)
  foreach(l ${all})
    if(l MATCHES "Qt[0-9]*::|Qt[0-9]*(Core|Gui|Widgets)|libQt")
      message(FATAL_ERROR "${target} must not link Qt, but reaches ${l}")
    endif()
  endforeach()
  get_target_property(srcdir ${target} SOURCE_DIR)
  file(GLOB_RECURSE engine_files ${srcdir}/*.h ${srcdir}/*.cpp)
  foreach(f ${engine_files})
    file(STRINGS ${f} qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Z]|Qt)")
    if(qt_includes)
      message(FATAL_ERROR "${f} includes Qt headers; the engine stays toolkit-free")
    endif()
  endforeach()
endfunction()

# One test program per folder of tests/engine or tests/ui, named after the folder:
#   kv_add_engine_test(components/grid SOURCES a.cpp b.cpp)  ->  program test_engine_components_grid
# Every GoogleTest case of the program becomes its own ctest entry, named
# engine/components/grid/<Suite>.<Case>, so ctest runs the cases in parallel and can re-run one.
include(GoogleTest)

# The environment every test case runs in.
function(kv_test_environment out)
  set(${out}
    "TZ=Europe/Amsterdam"
    "LC_ALL=C.UTF-8"
    "KV_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
    "KV_SHARE_DIR=${KV_SHARE_DIR}"
    "KV_SHOTS=${CMAKE_BINARY_DIR}/shots"
    "QT_QPA_PLATFORM=offscreen"
    PARENT_SCOPE)
endfunction()

# Registers the cases of `target` with ctest under `prefix`.
function(kv_discover_tests target prefix timeout)
  # Listing the cases runs the program: give a loaded machine time. A GUI program lists its
  # cases offscreen as well (GuiTestMain.cpp picks the offscreen platform when none is set).
  gtest_discover_tests(${target}
    TEST_PREFIX "${prefix}/"
    TEST_LIST ${target}_TESTS
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${timeout})
  # The environment is set after discovery by a file of our own, because a list handed to
  # gtest_discover_tests through PROPERTIES loses its separators on the way.
  kv_test_environment(env)
  set(props ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(GENERATE OUTPUT ${props} CONTENT
"if(${target}_TESTS)
  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
  # The whole program once as well, its cases one after another in one process: a case that
  # passes on its own but fails after another (state left behind, an order it depends on) shows
  # here. Named after the program and labelled "whole"; `ctest -LE whole` leaves these out. It
  # is the longest entry of its folder, so ctest starts it early (COST).
  # Its screenshots and printed files go to a folder of its own: the single cases run beside it
  # and write, remove and read back files of the same names in the shared shots folder.
  add_test(NAME ${target} COMMAND ${target})
  list(TRANSFORM env REPLACE "^KV_SHOTS=.*" "KV_SHOTS=${CMAKE_BINARY_DIR}/shots/whole/${target}")
  set_property(TEST ${target} PROPERTY ENVIRONMENT ${env})
  set_tests_properties(${target} PROPERTIES LABELS whole TIMEOUT 900 COST 1000)
endfunction()

function(kv_test_program_name kind folder out)
  string(REPLACE "/" "_" flat "${folder}")
  set(${out} test_${kind}_${flat} PARENT_SCOPE)
endfunction()

function(kv_add_engine_test folder)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  kv_test_program_name(engine ${folder} name)
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE kasvolo_engine kv_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  kv_warnings(${name})
  kv_speed_up_test(${name} kv_engine_test_pch)
  kv_discover_tests(${name} engine/${folder} 120)
endfunction()

function(kv_add_gui_test folder)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  kv_test_program_name(ui ${folder} name)
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE kasvolo_ui kasvolo_engine kv_test_support kv_gui_test_main GTest::gtest GTest::gmock kv_qttest)
  kv_warnings(${name})
  kv_speed_up_test(${name} kv_gui_test_pch)
  # A modal window nobody closes would hang the case: give up after a while instead.
  kv_discover_tests(${name} ui/${folder} 120)
endfunction()

# Window tests on a real desktop: tests/x11, one program whose every case runs on Qt's xcb
# platform under an X server and a window manager of its own, which tests/x11/x11-session.sh
# starts for the entry and stops after it (so a bare ctest runs them anywhere, side by side).
# Each case is its own ctest entry x11/<Suite>.<Case>, labelled "x11"; the whole program once
# more as the entry of its name (labels "x11" and "whole"). `ctest -L x11` runs only these.
function(kv_add_x11_test name)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE kasvolo_ui kasvolo_engine kv_test_support kv_gui_test_main GTest::gtest GTest::gmock kv_qttest)
  kv_warnings(${name})
  kv_speed_up_test(${name} kv_gui_test_pch)
  # Every run of the program (ctest's entries and the listing of its cases) goes through the
  # session script.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/x11/x11-session.sh)
  gtest_discover_tests(${name}
    TEST_PREFIX "x11/"
    TEST_LIST ${name}_TESTS
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 180 LABELS x11)
  kv_test_environment(env)
  list(TRANSFORM env REPLACE "^QT_QPA_PLATFORM=.*" "QT_QPA_PLATFORM=xcb")
  set(props ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(GENERATE OUTPUT ${props} CONTENT
"if(${name}_TESTS)
  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${env}]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
  add_test(NAME ${name} COMMAND ${name})
  list(TRANSFORM env REPLACE "^KV_SHOTS=.*" "KV_SHOTS=${CMAKE_BINARY_DIR}/shots/whole/${name}")
  set_property(TEST ${name} PROPERTY ENVIRONMENT ${env})
  set_tests_properties(${name} PROPERTIES LABELS "x11;whole" TIMEOUT 900 COST 1000)
endfunction()
