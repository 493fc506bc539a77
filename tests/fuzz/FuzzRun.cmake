# Runs a fuzz target for a fixed number of runs from a fixed seed and an empty scratch corpus, so
# every run of the same build tries the same inputs and takes the same time:
#   cmake -DFUZZER=<program> -DRUNS=<n> -DSEED=<n> -DSEEDS=<folder> -DCORPUS=<scratch folder>
#         -DARTIFACTS=<folder> [-DMAX_LEN=<bytes>] -P FuzzRun.cmake
if(NOT MAX_LEN)
  set(MAX_LEN 400000)
endif()
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS} ${ARTIFACTS} ${SEEDS})
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=${SEED} -print_final_stats=1 -max_len=${MAX_LEN} -timeout=20
          -rss_limit_mb=4096 -artifact_prefix=${ARTIFACTS}/ ${CORPUS} ${SEEDS}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${rc}). Its input is in ${ARTIFACTS}/: copy it to the fixtures "
                      "of its reader (tests/data/storage/fuzz-crashes for books), fix the reader, and commit both.")
endif()
