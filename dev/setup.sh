#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and configures the
# build folder. Sourced by run.sh and test.sh.
set -euo pipefail
KV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KV_BUILD=${KV_BUILD:-$KV_ROOT/build}

missing=()
while read -r pkg; do
  [ -n "$pkg" ] || continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$KV_ROOT/dev/packages.txt"
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Packages are missing and this is not root: run as root, or install them: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/kasvolo-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$KV_ROOT}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
# The compiler cache serves a machine that builds again. On a miss it costs a unit a tenth more
# than the compiler alone (docs/BUILD-COST.md), so the first build of a machine, where every unit
# is a miss, goes without it and leaves the cache's folder behind; build folders configured after
# that compile through it. KV_CCACHE=ON or OFF decides instead.
if [ -z "${KV_CCACHE:-}" ]; then
  if [ -d "$CCACHE_DIR" ]; then KV_CCACHE=ON; else KV_CCACHE=OFF; mkdir -p "$CCACHE_DIR" 2>/dev/null || true; fi
fi
export KV_CCACHE
if [ ! -f "$KV_BUILD/build.ninja" ]; then
  cmake -S "$KV_ROOT" -B "$KV_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_CCACHE_LAUNCHER="$KV_CCACHE"
fi
