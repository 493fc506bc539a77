# Runs a fuzz target for a fixed number of runs from a fixed seed and an empty scratch corpus, so
# every run of the same build tries the same inputs and takes the same time:
#   cmake -DFUZZER=<program> -DRUNS=<n> -DSEED=<n> -DSEEDS=<folder> -DCORPUS=<scratch folder>
#         -DARTIFACTS=<folder> -P FuzzRun.cmake
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS} ${ARTIFACTS})
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=${SEED} -print_final_stats=1 -max_len=400000 -timeout=20
          -rss_limit_mb=4096 -artifact_prefix=${ARTIFACTS}/ ${CORPUS} ${SEEDS}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${rc}). Its input is in ${ARTIFACTS}/: copy it to "
                      "tests/data/storage/fuzz-crashes, fix the reader, and commit both.")
endif()
