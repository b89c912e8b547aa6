#!/usr/bin/env bash
# Proves that scripts/check-hull-writes.sh fails on a hull write outside
# cars/car_hull.cpp, naming the line, and passes reads, comparisons,
# declarations, the shop's undo record and the hull file's own writes.
# Runs the real script on small trees in a temporary folder.
# Usage: hull_writes.sh <source folder>
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0

# A tree that keeps the rule: the writes in cars/car_hull.cpp, reads elsewhere.
make_tree() {
  rm -rf "$work/tree" && mkdir -p "$work/tree/scripts" "$work/tree/cars" "$work/tree/stops" "$work/tree/road"
  cp "$src/scripts/check-hull-writes.sh" "$work/tree/scripts/"
  printf 'struct Car {\n  float zoneHealth[4] = {};\n  float maxZoneHealth = 0.0f;\n  float armour = 0.0f;\n};\n' \
    > "$work/tree/cars/car_template.h"
  printf 'void Damage(Car& c, int z, float a) { c.zoneHealth[z] -= a; }\nvoid Wreck(Car& c) {\n  for (float& z : c.zoneHealth) z = 0.0f;\n}\nvoid Fix(Car& c) { c.armour = c.maxZoneHealth; }\n' \
    > "$work/tree/cars/car_hull.cpp"
  printf 'void Keep(Undo& u, const Car& car) {\n  u.zoneHealth[0] = car.zoneHealth[0];\n  u.armour = car.armour;\n}\n' \
    > "$work/tree/stops/shop_screen.cpp"
  printf 'bool Gone(const Car& c) { return c.zoneHealth[0] <= 0.0f || c.zoneHealth[1] == 0.0f || c.armour != 1.0f; }\nfloat Sum(const Car& c) {\n  float s = 0.0f;\n  for (float z : c.zoneHealth) s += z;\n  return s;\n}\n' \
    > "$work/tree/road/contact_combat.cpp"
}
# expect <exit code> <text the output must hold> <what the case is>
expect() {
  local out rc
  out=$(bash "$work/tree/scripts/check-hull-writes.sh" "$work/tree" 2>&1); rc=$?
  if [ "$rc" -ne "$1" ] || ! grep -qF -- "$2" <<<"$out"; then
    echo "FAIL: $3: exit $rc, wanted $1 and \"$2\" in:"; echo "$out" | sed 's/^/    /'
    fails=$((fails + 1))
  else
    echo "ok: $3"
  fi
}

make_tree
expect 0 "every hull write goes through cars/car_hull.cpp" "reads, declarations, the undo record and the hull file pass"

make_tree
printf 'void Scrape(Car& c) { c.zoneHealth[1] -= 2.0f; }\n' >> "$work/tree/road/contact_combat.cpp"
expect 1 "road/contact_combat.cpp:7:void Scrape(Car& c) { c.zoneHealth[1] -= 2.0f; }" "a compound write to a zone fails, naming the line"

make_tree
printf 'void Crush(Car& car) {\n  for (float& z : car.zoneHealth) z = 0.0f;\n}\n' >> "$work/tree/road/contact_combat.cpp"
expect 1 "road/contact_combat.cpp:8:  for (float& z : car.zoneHealth) z = 0.0f;" "a range-for over the zones by reference fails"

make_tree
printf 'void Mend(Car* car) { car->armour = 3.0f; }\n' >> "$work/tree/stops/shop_screen.cpp"
expect 1 "stops/shop_screen.cpp:5:void Mend(Car* car) { car->armour = 3.0f; }" "an armour write fails"

make_tree
printf 'void Grow(Car& car) { car.maxZoneHealth *= 2.0f; }\n' > "$work/tree/cars/player_car.cpp"
expect 1 "cars/player_car.cpp:1:" "a maximum write in another cars/ file fails"

if [ "$fails" -ne 0 ]; then
  echo "$fails case(s) failed"
  exit 1
fi
