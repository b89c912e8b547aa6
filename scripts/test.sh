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

# Runs CTest in a build folder. When tests fail, their failure lines are repeated
# last: a long run's log may only be read from its end, and the summary alone
# names a failed whole-program run without saying which of its tests failed.
run_tests() {
  local dir=$1 status=0
  shift
  (cd "$dir" && ctest --output-on-failure "$@") || status=$?
  if [ "$status" -ne 0 ] && [ -f "$dir/Testing/Temporary/LastTest.log" ]; then
    echo "---- failure lines of the failed tests in $dir ----"
    grep -E -A8 ': Failure$|\[  FAILED  \]|ERROR: (Address|Leak|Thread)Sanitizer|runtime error:|^SUMMARY: |Test timeout' \
      "$dir/Testing/Temporary/LastTest.log" | grep -v '^\[  FAILED  \] .*listed below' | head -n 150 || true
    echo "---- failed tests in $dir ----"
    cat "$dir/Testing/Temporary/LastTestsFailed.log" 2>/dev/null || true
  fi
  return "$status"
}

bash scripts/build.sh build
run_tests build -j "$test_jobs" --timeout 600

# The asset packs are generated once, by the first build; the sanitizer and the
# fuzzing builds share them.
export GV_ASSET_PACKS_FROM="$PWD/build"
bash scripts/build.sh build-asan -DGV_SANITIZE=ON -DGV_BENCH=OFF -DGV_ASSET_PACKS_FROM="$GV_ASSET_PACKS_FROM"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests build-asan -j "$test_jobs" --timeout 900

if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi
