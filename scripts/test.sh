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

# Runs CTest in a build folder. Each test program runs as one process, its tests
# shuffled (the scenario and trace tests each in an entry of their own), so CTest's
# summary names a program; when tests fail, their failure lines are repeated last,
# then each failed entry with the tests in it that failed, crashed or hung: a long
# run's log may only be read from its end.
run_tests() {
  local dir=$1 status=0
  shift
  (cd "$dir" && ctest --output-on-failure "$@") || status=$?
  local log="$dir/Testing/Temporary/LastTest.log"
  if [ "$status" -ne 0 ] && [ -f "$log" ]; then
    echo "---- failure lines of the failed tests in $dir ----"
    grep -E -A8 ': Failure$|\[  FAILED  \]|\[  CRASHED \]|\[ SLOW     \]|ERROR: (Address|Leak|Thread)Sanitizer|runtime error:|^SUMMARY: |Test timeout' \
      "$log" | grep -v '^\[  FAILED  \] .*listed below' | head -n 150 || true
    echo "---- failed tests in $dir ----"
    # Each failed CTest entry, then the tests it ran that failed ([  FAILED  ]),
    # ended the process ([  CRASHED ]) or were still running long ([ SLOW ]).
    awk '
      /^[0-9]+\/[0-9]+ Testing: / { entry = $3; n = 0; delete seen; next }
      /^\[  FAILED  \] |^\[  CRASHED \] |^\[ SLOW     \] / {
        if ($0 ~ /listed below/ || $0 ~ /^\[  FAILED  \] [0-9]+ tests?,/) next
        kind = substr($0, 1, 12); name = substr($0, 14)
        sub(/ \(.*$/, "", name); sub(/, where .*$/, "", name); sub(/ has run .*$/, "", name)
        key = kind name
        if (!(key in seen)) { seen[key] = 1; found[++n] = kind " " name }
        next
      }
      /^Test Passed\./ { entry = "" }
      /^"[^"]*" end time: / {
        if (entry != "") { print entry; for (i = 1; i <= n; ++i) print "    " found[i] }
        entry = ""
      }' "$log"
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
