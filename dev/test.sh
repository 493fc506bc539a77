#!/usr/bin/env bash
# Builds everything (program, tests, benchmarks) with GCC in $KV_BUILD and runs every test. Then
# builds the engine's tests and the fuzz targets again with clang 14 and the address and
# undefined-behaviour sanitizers in "$KV_BUILD-asan", runs those tests there, and runs every fuzz
# target (book reader, import filters, MT940, QIF, CAMT.053, the whole import road, statement
# archives, chart settings) for a fixed number of runs from the committed seeds (ctest entries
# fuzz.*). Each test program runs once as a whole as well (ctest's label "whole"), so a case that
# fails only after another shows. Prints the times of both runs; fails when either run fails.
set -euo pipefail
start=$(date +%s)
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
configured=$(date +%s)
cmake --build "$KV_BUILD" ${KV_JOBS:+-j"$KV_JOBS"}
built=$(date +%s)
set +e
(cd "$KV_BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${KV_JOBS:-$(nproc)}")
rc=$?
set -e
# ctest's log of this run, kept: running the failed tests again below writes a new one.
first_log="$KV_BUILD/Testing/Temporary/LastTest-first-run.log"
cp "$KV_BUILD/Testing/Temporary/LastTest.log" "$first_log" 2>/dev/null || true
done_=$(date +%s)
echo "== times: set-up $((configured - start)) s, build $((built - configured)) s, tests $((done_ - built)) s"

# The sanitizer run. Undefined behaviour stops the program (-fno-sanitize-recover), so a finding
# fails its test; every finding prints its stack. The runtime's own look at blocks of thread-local
# storage that libraries loaded later (the download's) allocate is switched off: it takes such a
# block for one of a glibc older than 2.25 whenever its address happens to lie 16 bytes into a
# page, and the leak check at the program's end then crashes ("Tracer caught signal 11") after a
# test that passed.
KV_ASAN_BUILD="${KV_BUILD}-asan"
if [ ! -f "$KV_ASAN_BUILD/build.ninja" ]; then
  cmake -S "$KV_ROOT" -B "$KV_ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DKV_SANITIZE=ON -DKV_FUZZ=ON -DKV_BUILD_UI=OFF -DKV_BUILD_BENCH=OFF \
    -DKV_CCACHE_LAUNCHER="$KV_CCACHE"
fi
asan_configured=$(date +%s)
cmake --build "$KV_ASAN_BUILD" ${KV_JOBS:+-j"$KV_JOBS"}
asan_built=$(date +%s)
set +e
(cd "$KV_ASAN_BUILD" &&
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0} \
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
  ctest --output-on-failure -j"${KV_JOBS:-$(nproc)}")
asan_rc=$?
set -e
asan_done=$(date +%s)
echo "== sanitizer run: set-up $((asan_configured - done_)) s, build $((asan_built - asan_configured)) s, tests $((asan_done - asan_built)) s"
# A failure of the plain run scrolls far away behind the sanitizer run: run the failed tests once more
# with their output here at the end, so that the last lines of the log say what failed (the verdict
# stays that of the first run).
if [ $rc -ne 0 ]; then
  failed_list=$(cat "$KV_BUILD/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true)
  echo "== plain run: the tests that failed, run once more:"
  (cd "$KV_BUILD" && QT_QPA_PLATFORM=offscreen ctest --rerun-failed --output-on-failure 2>&1 | tail -n 80) || true
  # What each failed test printed in the first run, since a test that fails only now and then
  # may pass above: its failures (GoogleTest's "Failure" with the lines after it), else its last
  # lines.
  while IFS=: read -r _ name; do
    [ -n "$name" ] || continue
    echo "== plain run: the first run's output of $name:"
    awk -v t="Test: $name" '$0 ~ /^[0-9]+\/[0-9]+ Test: / { on = (substr($0, index($0, "Test: ")) == t); next }
      on && /^<end of output>/ { on = 0 } on' "$first_log" >"$first_log.one"
    if grep -q 'Failure$' "$first_log.one"; then
      awk '/Failure$/ { n = 8 } n > 0 { print; n-- }' "$first_log.one" | head -n 40
    else
      tail -n 40 "$first_log.one"
    fi
    rm -f "$first_log.one"
  done <<<"$failed_list"
  echo "== plain run: failed in the first run:"
  echo "$failed_list"
fi
if [ $asan_rc -ne 0 ]; then
  echo "== sanitizer run: the tests that failed:"
  cat "$KV_ASAN_BUILD/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true
fi
echo "== plain run: $([ $rc -eq 0 ] && echo passed || echo FAILED); sanitizer run: $([ $asan_rc -eq 0 ] && echo passed || echo FAILED)"
[ $rc -eq 0 ] && [ $asan_rc -eq 0 ]
