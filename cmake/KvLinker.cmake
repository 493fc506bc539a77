# The linker of every program: a fast one where the machine has it. KV_LINKER=auto takes mold, else
# lld, else the compiler's default; mold, lld or default choose one (a named linker that cannot
# link fails the configuration). Linking the ~30 test programs and the program is a large share of
# a rebuild after a small change; mold and lld do it in a fraction of the default's time.
set(KV_LINKER auto CACHE STRING "Linker: auto (mold, else lld, else the default), mold, lld or default")
set_property(CACHE KV_LINKER PROPERTY STRINGS auto mold lld default)

include(CheckLinkerFlag)
set(kv_linker_candidates "")
if(KV_LINKER STREQUAL "auto")
  set(kv_linker_candidates mold lld)
elseif(NOT KV_LINKER STREQUAL "default")
  set(kv_linker_candidates ${KV_LINKER})
endif()
set(KV_LINKER_CHOSEN "the compiler's default")
foreach(kv_ld IN LISTS kv_linker_candidates)
  check_linker_flag(CXX "-fuse-ld=${kv_ld}" KV_LINKER_HAS_${kv_ld})
  if(KV_LINKER_HAS_${kv_ld})
    add_link_options(-fuse-ld=${kv_ld})
    set(KV_LINKER_CHOSEN ${kv_ld})
    break()
  endif()
endforeach()
if(NOT KV_LINKER STREQUAL "auto" AND NOT KV_LINKER STREQUAL "default" AND NOT KV_LINKER_CHOSEN STREQUAL KV_LINKER)
  message(FATAL_ERROR "KV_LINKER=${KV_LINKER}: the compiler cannot link with -fuse-ld=${KV_LINKER}")
endif()
message(STATUS "Linker: ${KV_LINKER_CHOSEN}")
