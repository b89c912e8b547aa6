#!/usr/bin/env bash
# Bounded fuzzing of the settings loader and the save loader with libFuzzer:
# configures build-fuzz with clang, builds only the fuzz targets, writes a small
# seed corpus into the build directory and runs the two targets side by side,
# each for 60 seconds.
#   scripts/fuzz.sh         builds, then runs
#   scripts/fuzz.sh build   only configures and builds the targets
#   scripts/fuzz.sh run     only writes the seeds and runs the targets (built before)
# Any crash, leak or sanitizer report fails the script. With GV_ASSET_PACKS_FROM
# set to another build folder, the build shares that folder's asset packs.
set -euo pipefail
cd "$(dirname "$0")/.."
step="${1:-all}"
case "$step" in all | build | run) ;; *) echo "usage: scripts/fuzz.sh [build|run]" >&2; exit 2 ;; esac
build_dir="${GV_FUZZ_BUILD_DIR:-build-fuzz}"
seconds="${GV_FUZZ_SECONDS:-60}"
jobs="${GV_FUZZ_JOBS:-$(nproc)}"

if [ "$step" != run ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGV_FUZZ=ON -DGV_BENCH=OFF ${GV_ASSET_PACKS_FROM:+-DGV_ASSET_PACKS_FROM="$GV_ASSET_PACKS_FROM"} >/dev/null
  cmake --build "$build_dir" -j "$jobs" --target fuzz_settings_loader fuzz_save_loader fuzz_make_seeds
fi
[ "$step" != build ] || exit 0

fuzz_dir="$build_dir/fuzz"
work="$fuzz_dir/work"
rm -rf "$work"
mkdir -p "$work/corpus_settings" "$work/corpus_save" "$work/scratch" "$work/appdata"
# The seed maker and the targets keep every file they write inside the build directory.
export APPDATA="$PWD/$work/appdata"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null GV_HEADLESS=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$fuzz_dir/fuzz_make_seeds" "$work/corpus_settings" "$work/corpus_save" "$work/scratch" tests/replay/golden

# Each target runs for its time in the background, the two side by side (each is
# one process), its output kept in a log of its own; the logs are printed whole,
# one after the other, once both have ended.
run() {
  local name=$1 corpus=$2 max_len=$3
  shift 3
  (cd "$work" && "../fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 \
      -rss_limit_mb=4096 -print_final_stats=1 "$@" "$corpus") >"$work/fuzz_$name.log" 2>&1
}
names=(settings_loader save_loader)
run settings_loader corpus_settings 1024 &
pids=($!)
# The whole stream: the longest input is a whole base-edition save image (a
# full trip streams about 1.4 MB). The per-section targets and the long runs
# are scripts/fuzz-long.sh.
run save_loader corpus_save 4194304 -dict="$PWD/fuzz/save.dict" &
pids+=($!)
failed=0
for i in "${!names[@]}"; do
  status=0
  wait "${pids[$i]}" || status=$?
  echo "== fuzz_${names[$i]} for ${seconds}s"
  cat "$work/fuzz_${names[$i]}.log"
  if [ "$status" -ne 0 ]; then
    echo "fuzz_${names[$i]} failed (exit status $status)"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
echo "fuzzing finished without findings"
