#!/usr/bin/env bash
# Long save fuzzing, one target after another on one core, with figures: the
# whole-stream target and one target per save section (GV_FUZZ_SECTION), each
# for GV_FUZZ_SECONDS (default 600) on core GV_FUZZ_CORE (default 7). Prints per
# target the inputs run, inputs per second, coverage and features, the corpus
# size and how much of its corpus loads whole, then the total number of inputs.
# GV_FUZZ_TARGETS picks targets ("whole" and section tags, default all of them).
# Builds like scripts/fuzz.sh; everything it writes stays in the build directory.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${GV_FUZZ_BUILD_DIR:-build-fuzz}"
seconds="${GV_FUZZ_SECONDS:-600}"
core="${GV_FUZZ_CORE:-7}"
jobs="${GV_FUZZ_JOBS:-3}"
targets="${GV_FUZZ_TARGETS:-whole BLOD BULT FX VREL DUST DECO LERT HUDR LVL LAB LEVL SHOP ROAD RGEN GLBL GLB2 CARS}"

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGV_FUZZ=ON -DGV_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$jobs" --target fuzz_save_loader fuzz_make_seeds

fuzz_dir="$PWD/$build_dir/fuzz"
work="$fuzz_dir/long"
rm -rf "$work"
mkdir -p "$work/corpus_settings" "$work/corpus_save" "$work/scratch" "$work/appdata" "$work/logs"
export APPDATA="$work/appdata"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null GV_HEADLESS=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$fuzz_dir/fuzz_make_seeds" "$work/corpus_settings" "$work/corpus_save" "$work/scratch" >/dev/null

dict="$PWD/fuzz/save.dict"
total=0
printf '%-6s %8s %10s %8s %7s %8s %7s %12s\n' target seconds inputs exec/s cov ft corpus "loads whole"
for t in $targets; do
  if [ "$t" = whole ]; then corpus="$work/corpus_save"; section=""; else corpus="$work/corpus_save_$t"; section="$t"; fi
  log="$work/logs/$t.log"
  (cd "$work" && GV_FUZZ_SECTION="$section" taskset -c "$core" "$fuzz_dir/fuzz_save_loader" \
      -max_total_time="$seconds" -max_len=4194304 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
      -dict="$dict" "$corpus" >"$log" 2>&1) || { echo "fuzz_save_loader ($t) found a fault: see $log"; tail -40 "$log"; exit 1; }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  files=$(find "$corpus" -type f | wc -l)
  tally=$(cd "$work" && GV_FUZZ_SECTION="$section" GV_FUZZ_TALLY=1 "$fuzz_dir/fuzz_save_loader" -runs=0 \
      -max_len=4194304 "$corpus" 2>&1 | sed -n 's/^tally: .* inputs, \([0-9]*\) loaded whole/\1/p')
  printf '%-6s %8s %10s %8s %7s %8s %7s %12s\n' "$t" "$seconds" "$runs" "$speed" "$cov" "$ft" "$files" "$tally"
  total=$((total + runs))
done
count=$(wc -w <<<"$targets")
echo "inputs run in all: $total in $((count * seconds)) s on core $core"
if [ "$total" -gt 0 ]; then
  awk -v n="$total" -v s="$((count * seconds))" 'BEGIN { r = n / s; printf "mean %.0f inputs/s: 10 M inputs take %.1f hours on one core\n", r, 1e7 / r / 3600 }'
fi
