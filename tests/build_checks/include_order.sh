#!/usr/bin/env bash
# Proves that scripts/check-layers.sh fails on an include against the game
# folders' order or against the layers, and passes a tree that keeps both.
# Runs the real script on small trees in a temporary folder.
# Usage: include_order.sh <source folder>
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0

# A tree of two game folders, the lower one included by the higher one.
make_tree() {
  rm -rf "$work/tree" && mkdir -p "$work/tree/scripts" "$work/tree/trip" "$work/tree/screens"
  cp "$src/scripts/check-layers.sh" "$work/tree/scripts/"
  printf '#pragma once\nint Kilometres();\n' > "$work/tree/trip/trip_state.h"
  printf '#pragma once\n#include "trip/trip_state.h"\n' > "$work/tree/screens/credits.h"
}
# expect <exit code> <text the output must hold> <what the case is>
expect() {
  local out rc
  out=$(bash "$work/tree/scripts/check-layers.sh" "$work/tree" 2>&1); rc=$?
  if [ "$rc" -ne "$1" ] || ! grep -qF -- "$2" <<<"$out"; then
    echo "FAIL: $3: exit $rc, wanted $1 and \"$2\" in:"; echo "$out" | sed 's/^/    /'
    fails=$((fails + 1))
  else
    echo "ok: $3"
  fi
}

make_tree
expect 0 "every include goes one way" "a tree that keeps the order passes"

make_tree
printf '#include "screens/credits.h"\n' >> "$work/tree/trip/trip_state.h"
expect 1 'trip/trip_state.h:3:#include "screens/credits.h"' "a lower folder including a higher one fails, naming the line"

make_tree
mkdir -p "$work/tree/road_objects" "$work/tree/enemies" "$work/tree/road"
printf '#pragma once\n' > "$work/tree/enemies/enemy_car.h"
printf '#include "trip/trip_state.h"\n#include "enemies/enemy_car.h"\n' > "$work/tree/road/waves.cpp"
expect 0 "every include goes one way" "a middle folder including the ones before it passes"
printf '#include "enemies/enemy_car.h"\n' > "$work/tree/road_objects/world_lists.cpp"
expect 1 'road_objects/world_lists.cpp:1:#include "enemies/enemy_car.h"' "a middle folder including the next one fails"

make_tree
printf '#pragma once\n#include "engine/core/log.h"\n#include "screens/credits.h"\n' > "$work/tree/trip/money_log.h"
mkdir -p "$work/tree/engine/core" && printf '#include "trip/money_log.h"\n' > "$work/tree/engine/core/log.h"
expect 1 "engine/core/log.h:1:#include \"trip/money_log.h\"" "the engine including the game fails"

[ "$fails" -eq 0 ]
