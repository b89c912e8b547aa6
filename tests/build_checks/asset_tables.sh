#!/usr/bin/env bash
# Checks that the checked-in asset tables (data/assets/*.tsv) are exactly what
# their generator, tools/assetgen/make_manifest.py, writes: a table edited by
# hand would be lost the next time the generator runs.
# Usage: asset_tables.sh <source folder>
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$src/tools/assetgen/make_manifest.py" "$work" > /dev/null || { echo "the generator failed"; exit 1; }
fails=0
for t in pictures sounds builtin loaders; do
  if ! diff -u "$src/data/assets/$t.tsv" "$work/$t.tsv" > "$work/$t.diff"; then
    echo "data/assets/$t.tsv differs from what make_manifest.py writes:"
    head -40 "$work/$t.diff"
    fails=1
  fi
done
exit $fails
