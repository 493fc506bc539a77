#!/usr/bin/env bash
# Builds the program and starts it with the default book.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cmake --build "$KV_BUILD" --target kasvolo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Geen beeldscherm gevonden (DISPLAY en WAYLAND_DISPLAY zijn leeg): Kasvolo start in een virtueel scherm (Xvfb)."
  echo "No display found: starting Kasvolo under Xvfb; use a desktop session to see its window."
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$KV_BUILD/src/app/kasvolo" "$@"
fi
exec "$KV_BUILD/src/app/kasvolo" "$@"
