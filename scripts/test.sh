#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then a
# second build with AddressSanitizer and UndefinedBehaviorSanitizer, then the
# bounded fuzzing runs. Headless: no screen or sound card is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
# Some tests wait on real time (sound playing out, a pack read in the background):
# two tests more than there are cores keep the cores busy meanwhile.
test_jobs=$((jobs + 2))

bash scripts/build.sh build
(cd build && ctest --output-on-failure -j "$test_jobs" --timeout 600)

# The asset packs are generated once, by the first build; the sanitizer and the
# fuzzing builds share them.
export GV_ASSET_PACKS_FROM="$PWD/build"
bash scripts/build.sh build-asan -DGV_SANITIZE=ON -DGV_BENCH=OFF -DGV_ASSET_PACKS_FROM="$GV_ASSET_PACKS_FROM"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
   ctest --output-on-failure -j "$test_jobs" --timeout 900)

if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi
