#!/usr/bin/env bash
# Checks that includes go one way. Fails, naming each offending line, when
#   - a file under engine/, tuning/ or platform/ includes one of the game folders;
#   - a file under platform/ includes engine/ or tuning/;
#   - a file outside platform/ (engine, tuning or game) includes SDL, GL, epoxy or X11;
#   - a file in a game folder includes a game folder that comes after its own in
#     the order below (a folder builds only on the folders before it).
# Usage: check-layers.sh [source folder]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The game folders, each allowed to include only itself and the folders before it:
#   trip/          the trip's records and the rules that need no car
#   actors/        the root of every road entity and the crew member record
#   effects/       short-lived pictures and shots: effects, blood, dust, projectiles
#   cars/          the player's car and the car record the enemies share
#   economy/       what the stops deal and sell, apart from their screens
#   road_objects/  everything else on the road besides cars, the world lists
#   enemies/       the enemy cars' driver, drive patterns and gunners
#   road/          the rules of a stage: director, waves, forks, collisions
#   driving/       the road screen, its HUD, signs, pause panel and trip end
#   stops/         the stop screens
#   screens/       the front end and the screens around a trip
order=(trip actors effects cars economy road_objects enemies road driving stops screens)
game="($(IFS='|'; echo "${order[*]}"))/"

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
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]'

report "engine, tuning or platform includes the game" \
  "$(src engine tuning platform | xargs -r grep -HnE "$include_re$game" || true)"
report "platform includes the engine or the tuning values" \
  "$(src platform | xargs -r grep -HnE "$include_re(engine|tuning)/" || true)"
report "code outside platform/ includes SDL, GL or X11" \
  "$(src engine tuning "${order[@]}" | xargs -r grep -HnE "$include_re(SDL|GL/|epoxy/|EGL/|X11/)" || true)"

# Game folders: every include of a later folder is reported.
against=""
for ((i = 0; i < ${#order[@]}; i++)); do
  later=("${order[@]:i+1}")
  [ ${#later[@]} -gt 0 ] || break
  later_re="($(IFS='|'; echo "${later[*]}"))/"
  found=$(src "${order[i]}" | xargs -r grep -HnE "$include_re$later_re" || true)
  [ -z "$found" ] || against+="${against:+$'\n'}$found"
done
report "a game folder includes a folder after it (order: ${order[*]})" "$against"

if [ "$status" -eq 0 ]; then
  echo "layers: every include goes one way"
fi
exit "$status"
