#!/usr/bin/env bash
# Installs what is missing, builds, and starts the extended edition (GorevanePlus).
# Without a display the game runs under a virtual X server (Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build
cd build/game
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running under Xvfb."
  exec xvfb-run -a -s "-screen 0 1920x1200x24" ./GorevanePlus "$@"
fi
exec ./GorevanePlus "$@"
