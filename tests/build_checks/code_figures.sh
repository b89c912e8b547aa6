#!/usr/bin/env bash
# Proves that scripts/code-figures.sh measures what it says on a small planted
# tree whose figures are known: the up-call headers, the upward link symbols
# (from object files compiled here), the sources that include the engine's game
# interface, the numbered function names, the Play*Sound calls with a number,
# the literal car-model comparisons and the longest function.
# Usage: code_figures.sh <source folder> <C++ compiler>
set -uo pipefail
src=$1
cxx=${2:-c++}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
t=$work/tree
mkdir -p "$t/scripts" "$t/engine" "$t/trip" "$t/cars" "$t/road_objects" "$t/screens"
cp "$src/scripts/code-figures.sh" "$src/scripts/code_figures.py" "$src/scripts/count-model-literals.py" "$t/scripts/"

printf '#pragma once\nint GetGameType();\n' > "$t/engine/game_interface.h"

# trip/: a header and its own source; a source with a commented-out include.
printf '#pragma once\nint Kilometres();\nint Pick();\n' > "$t/trip/trip_state.h"
cat > "$t/trip/trip_state.cpp" <<'EOF'
#include "trip/trip_state.h"
// #include "engine/game_interface.h"
int Kilometres() { return 3; }
int Pick() { return 1; }
float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
long TruncToInt64(double v) { return static_cast<long>(v); }
EOF

# cars/: a header declaring two calls the screens define (an up-call header), a
# weapon numbered by design and a projectile a macro defines (declared only).
cat > "$t/cars/achievements.h" <<'EOF'
#pragma once
void UnlockAchievement(int id);
int GetBannerClock();
void SpawnBulletType0(float x, float y);
void PlaySound(int id, void* owner);
void PlayUiSound(int id);
EOF
cat > "$t/cars/car_weapons.cpp" <<'EOF'
#include "cars/achievements.h"
#include "engine/game_interface.h"
namespace {
void Update48(int model) {
  if (model == 75) UnlockAchievement(3);
  auto step2 = [](int m) { return m != 12; };
  (void)step2;
}
int GameRand() { return 4; }
}  // namespace
int value2 = 3;
const int kRefused = 9;
void FireWeapon63(int model, bool up, int sound) {
  Update48(model);
  PlaySound(146, nullptr);
  PlayUiSound(up ? 213 : 123);
  PlaySound(40 + (GameRand() & 1), nullptr);
  PlaySound(sound + (GameRand() & 1), nullptr);
  PlayUiSound(sound != 0 ? sound : kRefused);
  // PlaySound(5, nullptr);
  if (model >= 100 && model != 107) GetBannerClock();
}
EOF

# road_objects/: uses nothing from above.
printf '#include "engine/game_interface.h"\nint Lay() { return GetGameType(); }\n' > "$t/road_objects/world_lists.cpp"

# screens/: defines the two calls, and a file-local function named like a lower
# folder's declaration (not an up-call).
cat > "$t/screens/achievements.cpp" <<'EOF'
#include "cars/achievements.h"
void UnlockAchievement(int id) {
  int a = id;
  a += 1;
  a += 2;
  a += 3;
  a += 4;
  a += 5;
  a += 6;
  a += 7;
  a += 8;
  (void)a;
}
int GetBannerClock() { return 0; }
static int Pick() { return 2; }
int UsePick() { return Pick(); }
EOF

# Objects as the build lays them out, for the link figure.
objs=$t/build/CMakeFiles/gv_game.dir
for f in cars/car_weapons.cpp screens/achievements.cpp trip/trip_state.cpp road_objects/world_lists.cpp; do
  mkdir -p "$objs/$(dirname "$f")"
  "$cxx" -std=c++20 -O0 -c -I"$t" "$t/$f" -o "$objs/$f.o" || { echo "FAIL: compiling $f"; exit 1; }
done

out=$(bash "$t/scripts/code-figures.sh" --list "$t" "$t/build" 2>&1); rc=$?
# expect <text the output must hold> <what the case is>
expect() {
  if [ "$rc" -ne 0 ] || ! grep -qF -- "$1" <<<"$out"; then
    echo "FAIL: $2: exit $rc, wanted \"$1\" in:"; echo "$out" | sed 's/^/    /'
    fails=$((fails + 1))
  else
    echo "ok: $2"
  fi
}
expect "1. up-call headers: 1 declaring 2 functions defined in a later folder" \
  "one header declaring two calls the screens define; a file-local namesake does not count"
expect "GetBannerClock UnlockAchievement" "the up-calls are named"
expect "2. upward link symbols: 2, counted once per folder using one: 2 (into screens/ 2)" \
  "the two symbols the cars' object leaves for the screens' object"
expect "3. game sources including engine/game_interface.h: 2 of 4 (and 0 game headers)" \
  "a commented-out include does not count"
expect "4. function names carrying a design number: 3" \
  "FireWeapon63, Update48 and the declared SpawnBulletType0; not Clamp01, TruncToInt64, a lambda or a variable"
expect "FireWeapon63 SpawnBulletType0 Update48" "the numbered names are listed"
expect "5. Play*Sound(<number>) calls: 3" \
  "a literal, a choice of two literals, a literal plus a draw; not a mask, a comparison or a comment"
expect "6. literal car-model comparisons: 3" "the model comparisons are the model counter's (the lambda's m is not a model)"
expect "7. longest functions:" "the longest functions are listed"
expect "$(printf '%4d  %-40s %s' 12 UnlockAchievement screens/achievements.cpp:2)" "the longest function comes first"

# Without a build folder the link figure is left out, the others still printed.
rm -rf "$t/build"
out=$(bash "$t/scripts/code-figures.sh" "$t" 2>&1); rc=$?
expect "2. upward link symbols: left out" "no build folder: the link figure is left out"
expect "4. function names carrying a design number: 3" "no build folder: the source figures stay"

[ "$fails" -eq 0 ]
