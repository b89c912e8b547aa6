#!/usr/bin/env bash
# Proves that scripts/check-hull-writes.sh fails on a hull write outside
# cars/car_hull.cpp, naming the line, and passes reads, comparisons,
# declarations, the shop's undo record and the hull methods' own writes.
# Runs the real script on small trees in a temporary folder.
# Usage: hull_writes.sh <source folder>
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0

# A tree that keeps the rule: the car holds its hull by value, the hull's
# methods in cars/car_hull.cpp write it, the other files read it.
make_tree() {
  rm -rf "$work/tree" && mkdir -p "$work/tree/scripts" "$work/tree/cars" "$work/tree/stops" "$work/tree/road"
  cp "$src/scripts/check-hull-writes.sh" "$work/tree/scripts/"
  printf 'struct CarHull {\n  float zoneHealth[4] = {};\n  float maxZoneHealth = 0.0f;\n  float armour = 0.0f;\n};\nstruct Car {\n  CarHull hull;\n};\n' \
    > "$work/tree/cars/car_template.h"
  printf 'void CarHull::DamageZone(int z, float a) { zoneHealth[z] -= a; }\nvoid CarHull::Wreck() {\n  for (float& z : zoneHealth) z = 0.0f;\n}\nvoid CarHull::Fix() { armour = maxZoneHealth; }\n' \
    > "$work/tree/cars/car_hull.cpp"
  printf 'void Keep(Undo& u, const Car& car) {\n  u.zoneHealth[0] = car.hull.zoneHealth[0];\n  u.armour = car.hull.armour;\n}\n' \
    > "$work/tree/stops/shop_screen.cpp"
  printf 'bool Gone(const Car& c) { return c.hull.zoneHealth[0] <= 0.0f || c.hull.zoneHealth[1] == 0.0f || c.hull.armour != 1.0f; }\nfloat Sum(const Car& c) {\n  float s = 0.0f;\n  for (float z : c.hull.zoneHealth) s += z;\n  return s == c.hull.armour ? 0.0f : s;\n}\n' \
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
printf 'void Scrape(Car& c) { c.hull.zoneHealth[1] -= 2.0f; }\n' >> "$work/tree/road/contact_combat.cpp"
expect 1 "road/contact_combat.cpp:7:void Scrape(Car& c) { c.hull.zoneHealth[1] -= 2.0f; }" "a compound write to a zone fails, naming the line"

make_tree
printf 'void Crush(Car& car) {\n  for (float& z : car.hull.zoneHealth) z = 0.0f;\n}\n' >> "$work/tree/road/contact_combat.cpp"
expect 1 "road/contact_combat.cpp:8:  for (float& z : car.hull.zoneHealth) z = 0.0f;" "a range-for over the zones by reference fails"

make_tree
printf 'void Mend(Car* car) { car->hull.armour = 3.0f; }\n' >> "$work/tree/stops/shop_screen.cpp"
expect 1 "stops/shop_screen.cpp:5:void Mend(Car* car) { car->hull.armour = 3.0f; }" "an armour write fails"

make_tree
printf 'void Grow(Car& car) { car.hull.maxZoneHealth *= 2.0f; }\n' > "$work/tree/cars/player_car.cpp"
expect 1 "cars/player_car.cpp:1:" "a maximum write in another cars/ file fails"

make_tree
printf 'void CarHull::Grow() { maxZoneHealth += 1.0f; }\n' > "$work/tree/cars/car_paint.cpp"
expect 1 "cars/car_paint.cpp:1:void CarHull::Grow() { maxZoneHealth += 1.0f; }" "a hull method written outside the hull file fails"

make_tree
printf 'void Swap(Car& a, const Car& b) {\n  a.hull = b.hull;\n}\n' > "$work/tree/road/world_collisions.cpp"
expect 1 "road/world_collisions.cpp:2:  a.hull = b.hull;" "assigning a whole hull fails"

make_tree
printf 'void Fresh(Car* car) { car->hull = {}; }\n' > "$work/tree/road/world_collisions.cpp"
expect 1 "road/world_collisions.cpp:1:void Fresh(Car* car) { car->hull = {}; }" "resetting a whole hull fails"

make_tree
printf 'float Melee(float crew) {\n  float hull = crew;\n  hull *= 2.0f;\n  return hull;\n}\nbool Same(const Car& a, const Car& b) { return &a.hull == &b.hull; }\nvoid Roll(Factors& f) { f.hull = kCarHullHealthMin() * 2.0f; }\n' > "$work/tree/cars/crew_melee.cpp"
expect 0 "every hull write goes through cars/car_hull.cpp" "a local or a float field named hull and a comparison of hulls pass"

if [ "$fails" -ne 0 ]; then
  echo "$fails case(s) failed"
  exit 1
fi
