# The floors of the source tree, from the bottom up. A file may include files of its own floor
# and of floors below it, never of a floor above; the engine never includes the interface.
# The same floors exist under src/engine and src/ui; a floor is the longest folder of this list
# that a path starts with. See docs/ARCHITECTURE.md.
#
# Used at configure time (kv_check_layers) and as a script:
#   cmake -DKV_SRC=<folder holding engine/ and ui/> -P cmake/KvLayers.cmake
cmake_policy(SET CMP0057 NEW)
set(KV_FLOORS
  platform
  core/records
  core
  components/controls
  components/ribbon
  components/print
  components/grid
  components/chart
  import
  storage
  tools
  transactions
  overviews
  planning
  reports
  investments
  consumption
  mainwindow/ribbon
  mainwindow)

# The rank of the floor `path` (relative to engine/ or ui/) stands on; -1 when none.
function(kv_floor_rank path out)
  set(rank -1)
  set(best 0)
  set(i 0)
  foreach(floor ${KV_FLOORS})
    string(LENGTH "${floor}/" len)
    string(SUBSTRING "${path}" 0 ${len} head)
    if(head STREQUAL "${floor}/" AND len GREATER best)
      set(rank ${i})
      set(best ${len})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# Fails with every offending include listed when a file of `src` includes upward, when the
# engine includes the interface, when a file does not stand on a known floor, when two files
# share a name, or when there are no files to check.
function(kv_check_layers src)
  # A relative folder is taken from the current one (a glob would not find it and the check
  # would pass on nothing).
  get_filename_component(src "${src}" ABSOLUTE)
  set(errors "")
  set(names "")
  foreach(tree engine ui)
    file(GLOB_RECURSE files RELATIVE ${src}/${tree} ${src}/${tree}/*.h ${src}/${tree}/*.cpp)
    foreach(f ${files})
      get_filename_component(name ${f} NAME)
      if(name IN_LIST names)
        list(APPEND errors "${tree}/${f}: a file named ${name} exists already")
      endif()
      list(APPEND names ${name})
      kv_floor_rank("${f}" own)
      if(own EQUAL -1)
        list(APPEND errors "${tree}/${f} is on no floor")
        continue()
      endif()
      # Both forms of include: a project header named with angle brackets is held to the same
      # floors; other angle-bracket names (the standard library, Qt, ...) are not ours to check.
      file(STRINGS ${src}/${tree}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
      foreach(line ${lines})
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
          set(target "${CMAKE_MATCH_1}")
          if(NOT target MATCHES "^(engine|ui)/")
            continue()
          endif()
        else()
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" target "${line}")
        endif()
        if(target MATCHES "^(engine|ui)/(.*)$")
          set(ttree ${CMAKE_MATCH_1})
          set(tpath ${CMAKE_MATCH_2})
          if(tree STREQUAL "engine" AND ttree STREQUAL "ui")
            list(APPEND errors "${tree}/${f} includes the interface: ${target}")
            continue()
          endif()
          if(tree STREQUAL "ui" AND ttree STREQUAL "engine")
            continue()
          endif()
          kv_floor_rank("${tpath}" theirs)
          if(theirs GREATER own)
            list(APPEND errors "${tree}/${f} includes a floor above its own: ${target}")
          endif()
        elseif(NOT target MATCHES "^moc_|\\.moc$")
          list(APPEND errors "${tree}/${f} includes \"${target}\": name the file from src/")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(NOT names)
    list(APPEND errors "${src} holds no source files under engine/ or ui/")
  endif()
  if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "Layer check failed:\n  ${text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED KV_SRC)
  kv_check_layers(${KV_SRC})
  message(STATUS "Layer check passed: ${KV_SRC}")
endif()
