#!/usr/bin/env bash
# Proves that scripts/check-layers.sh fails on an include against the game
# folders' order, on a listed exception that is no longer there, and passes a
# tree that keeps the order. Runs the real script on small trees in a temporary
# folder. Usage: include_order.sh <source folder>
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
printf '#pragma once\n#include "screens/credits.h"\n' > "$work/tree/trip/encounter_state.h"
printf 'trip/encounter_state.h: screens/credits.h\n' > "$work/tree/scripts/include-order-exceptions.txt"
expect 0 "every include goes one way" "a listed exception passes"
printf '#include "screens/options_screen.h"\n' >> "$work/tree/trip/encounter_state.h"
expect 1 'trip/encounter_state.h:3:#include "screens/options_screen.h"' "a second include in a listed file still fails"

make_tree
printf 'trip/encounter_state.h: screens/credits.h\n' > "$work/tree/scripts/include-order-exceptions.txt"
expect 1 "trip/encounter_state.h: screens/credits.h" "a listed exception that is gone fails"

make_tree
printf '#pragma once\n#include "engine/core/log.h"\n#include "screens/credits.h"\n' > "$work/tree/trip/money_log.h"
mkdir -p "$work/tree/engine/core" && printf '#include "trip/money_log.h"\n' > "$work/tree/engine/core/log.h"
expect 1 "engine/core/log.h:1:#include \"trip/money_log.h\"" "the engine including the game fails"

[ "$fails" -eq 0 ]
