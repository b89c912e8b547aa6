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

# Mesa's software rasteriser starts a thread per core in every process that
# draws; with a test on every core those threads only compete with the other
# tests for the cores (under the sanitizers the tests took about a tenth longer
# with them), so each test draws on its own thread. The pictures are the same.
export LP_NUM_THREADS=0

# Runs CTest in a build folder. Each test program runs as one process, its tests
# shuffled (the scenario and trace tests each in an entry of their own), so CTest's
# summary names a program.
# With test_nice set, the tests run at that niceness.
test_nice=""
run_tests() {
  local dir=$1
  shift
  (cd "$dir" && ${test_nice:+nice -n "$test_nice"} ctest --output-on-failure "$@")
}

# After a failed run: the failed tests' failure lines, then each failed entry with
# the tests in it that failed, crashed or hung. It is printed last, since a long
# run's log may only be read from its end.
report_failures() {
  local dir=$1
  local log="$dir/Testing/Temporary/LastTest.log"
  [ -f "$log" ] || return 0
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
    # A pass, also one by a regular expression or a skip, names no failed entry.
    /^Test Passed\.|^Test Pass Reason:/ { entry = "" }
    /^"[^"]*" end time: / {
      if (entry != "") { print entry; for (i = 1; i <= n; ++i) print "    " found[i] }
      entry = ""
    }' "$log"
}

# Each stage's wall time, printed as it ends.
stage_start=$SECONDS
stage_done() {
  echo "== stage: $1 took $((SECONDS - stage_start)) s"
  stage_start=$SECONDS
}

bash scripts/build.sh build
stage_done "build"
status=0
run_tests build -j "$test_jobs" --timeout 600 || status=$?
stage_done "tests"
if [ "$status" -ne 0 ]; then
  report_failures build
  exit "$status"
fi

# The asset packs are generated once, by the first build; the sanitizer and the
# fuzzing builds share them.
export GV_ASSET_PACKS_FROM="$PWD/build"
bash scripts/build.sh build-asan -DGV_SANITIZE=ON -DGV_BENCH=OFF -DGV_ASSET_PACKS_FROM="$GV_ASSET_PACKS_FROM"
stage_done "sanitizer build"

# The fuzzers are built before the sanitizer tests run. Each of the two fuzzing
# runs is one process that takes a core for a minute: with more than two cores
# they run beside the sanitizer tests, which keep the other cores busy (on two
# cores they would only take the tests' cores, so they run after them). The
# tests then run at a lower priority, so that each fuzzer keeps a whole core;
# yet the save loader's fuzzer, which streams whole save images, still tries
# only about a third of the inputs per second beside them that it tries alone
# (its memory work competes with theirs), so beside the tests each fuzzer runs
# three minutes in place of one: that tries at least as many inputs as a minute
# alone, and it still ends within the tests' stage. Their log is printed once
# the tests have ended, before any failure report.
#
# Under the sanitizers every test process keeps mapping fresh memory (the
# sanitizer allocator's pages and their shadow), so its time goes largely to
# page faults, and faults taken on many cores at once slow one another down in
# a virtual machine: on eight cores, with the fuzzing beside them, the sanitizer
# tests took 430 s six at a time against 496 s ten at a time, run back to back
# (and 344 s against 421 s without the fuzzing), and the fuzzers tried more
# inputs beside six. With more than two cores three quarters of them run
# sanitizer tests, and the fuzzers take the rest; on two cores, where the
# fuzzing runs after them, the tests keep the normal stage's count.
sanitizer_jobs=$test_jobs
fuzz_pid=""
fuzz_log=""
if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh build
  stage_done "fuzz build"
  if [ "$jobs" -gt 2 ]; then
    fuzz_log="${GV_FUZZ_BUILD_DIR:-build-fuzz}/fuzz-run.log"
    GV_FUZZ_SECONDS="${GV_FUZZ_SECONDS:-180}" bash scripts/fuzz.sh run >"$fuzz_log" 2>&1 &
    fuzz_pid=$!
    test_nice=10
    sanitizer_jobs=$(((3 * jobs + 3) / 4))
  fi
fi

status=0
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_tests build-asan -j "$sanitizer_jobs" --timeout 900 || status=$?
stage_done "sanitizer tests${fuzz_pid:+ (and fuzzing beside them)}"

fuzz_status=0
if [ -n "$fuzz_pid" ]; then
  wait "$fuzz_pid" || fuzz_status=$?
  cat "$fuzz_log"
  stage_done "rest of the fuzzing"
elif [ -f scripts/fuzz.sh ] && [ "$status" -eq 0 ]; then
  bash scripts/fuzz.sh run || fuzz_status=$?
  stage_done "fuzzing"
fi

if [ "$status" -ne 0 ]; then
  report_failures build-asan
  exit "$status"
fi
exit "$fuzz_status"
