#!/usr/bin/env bash
# Checks that the layers include one way: platform/ <- engine/ and tuning/ <- the
# game folders. Fails, naming each offending line, when
#   - a file under engine/, tuning/ or platform/ includes one of the game folders;
#   - a file under platform/ includes engine/ or tuning/;
#   - a file outside platform/ (engine, tuning or game) includes SDL, GL, epoxy or X11.
# Usage: check-layers.sh [source folder]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

game='(entities|world|ai|screens|stops)/'
status=0
report() {
  local what=$1 found=$2
  if [ -n "$found" ]; then
    echo "$what:"
    echo "$found" | sed 's/^/  /'
    status=1
  fi
}

src() { find "$@" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) 2>/dev/null | sort; }

report "engine, tuning or platform includes the game" \
  "$(src engine tuning platform | xargs -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]$game" || true)"
report "platform includes the engine or the tuning values" \
  "$(src platform | xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](engine|tuning)/' || true)"
report "code outside platform/ includes SDL, GL or X11" \
  "$(src engine tuning entities world ai screens stops | xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|GL/|epoxy/|EGL/|X11/)' || true)"

if [ "$status" -eq 0 ]; then
  echo "layers: every include goes one way"
fi
exit "$status"
