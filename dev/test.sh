#!/usr/bin/env bash
# Builds everything (program, tests, benchmarks) and runs every test; prints the times.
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
done_=$(date +%s)
echo "== times: set-up $((configured - start)) s, build $((built - configured)) s, tests $((done_ - built)) s"
exit $rc
