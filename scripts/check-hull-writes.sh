#!/usr/bin/env bash
# Checks that the hull's values are written in one place. Fails, naming each
# offending line, when a file of the game folders or bench/ other than
# cars/car_hull.cpp (the CarHull methods) stores into a hull's zoneHealth,
# maxZoneHealth, quarterZoneHealth, armour or maxArmour (an assignment, a
# compound assignment or a range-for over the zones by reference), or assigns a
# car's whole hull at once. Declarations and the shop's undo record (u.*, a copy
# the shop keeps, not a car) are not car writes.
# Usage: check-hull-writes.sh [source folder]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

folders=(trip actors effects cars economy road_objects enemies road driving stops screens bench)
existing=()
for f in "${folders[@]}"; do [ -d "$f" ] && existing+=("$f"); done

fields='(zoneHealth\[[^]]*\]|maxZoneHealth|quarterZoneHealth|maxArmour|armour)'
store="(^|[^A-Za-z0-9_])${fields}[[:space:]]*([-+*/]?=)([^=]|\$)"
# A whole hull assigned from another hull, a CarHull value or braces (a float
# field that happens to be called hull is not a car's hull).
whole="(\\.|->)hull[[:space:]]*=[^=]*(\\.|->)hull\\b|(\\.|->)hull[[:space:]]*=[[:space:]]*(CarHull|\\{)"
range_for='for[[:space:]]*\([[:space:]]*float[[:space:]]*&[[:space:]]*[A-Za-z_]+[[:space:]]*:[^)]*zoneHealth[[:space:]]*\)'

found=""
if [ ${#existing[@]} -gt 0 ]; then
  found=$(grep -rnE --include='*.cpp' --include='*.h' --include='*.inc' "$store|$whole|$range_for" "${existing[@]}" 2>/dev/null |
    grep -v '^cars/car_hull\.cpp:' |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*(float|int32_t)[[:space:]]' |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*u\.(zoneHealth|maxZoneHealth|quarterZoneHealth|armour|maxArmour)' || true)
fi

if [ -n "$found" ]; then
  echo "hull values written outside cars/car_hull.cpp (use the car's hull functions):"
  echo "$found" | sed 's/^/  /'
  exit 1
fi
echo "every hull write goes through cars/car_hull.cpp"
