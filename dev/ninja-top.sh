#!/usr/bin/env bash
# The most expensive steps of the last build of a build folder, from its .ninja_log: wall seconds
# per output, the longest first. Usage: bash dev/ninja-top.sh [build folder] [how many]
# (default build/ and 20). On a loaded machine the seconds grow with the load; compare runs made
# with the same number of jobs.
set -euo pipefail
build=${1:-build}
n=${2:-20}
log=$build/.ninja_log
[ -f "$log" ] || { echo "no $log: build first" >&2; exit 1; }
# A line is: start end mtime output hash (milliseconds). A rebuilt output appears again later:
# keep its last entry.
awk -F'\t' '!/^#/ { ms[$4] = $2 - $1 }
  END { for (o in ms) { total += ms[o]; printf "%8.1f  %s\n", ms[o] / 1000, o }
        printf "%8.1f  (all %d outputs)\n", total / 1000, length(ms) > "/dev/stderr" }' "$log" |
  sort -rn | head -n "$n"
