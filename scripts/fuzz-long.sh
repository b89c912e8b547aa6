#!/usr/bin/env bash
# Long save fuzzing with figures: the whole-stream target and one target per
# save section (GV_FUZZ_SECTION), each for GV_FUZZ_SECONDS (default 600). The
# targets are dealt out over the cores in GV_FUZZ_CORES (default "7"); each core
# runs its share one target after another. Prints per target the inputs run,
# inputs per second (and per CPU second), coverage and features, the corpus size
# and how much of its corpus loads whole, then the total number of inputs and
# the sections the grown whole-stream corpus reaches.
# GV_FUZZ_TARGETS picks targets ("whole" and section tags, default all of them).
# The targets in GV_FUZZ_PATCH_TARGETS (default: the whole stream and the
# sections whose seeds run to kilobytes) take patch lists over their seeds held
# in memory (GV_FUZZ_BASES): their corpus starts with one list a seed that
# leaves it as it is.
# Builds like scripts/fuzz.sh; everything it writes stays in the build directory
# (GV_FUZZ_WORK names the work folder inside it, default "long").
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${GV_FUZZ_BUILD_DIR:-build-fuzz}"
seconds="${GV_FUZZ_SECONDS:-600}"
cores="${GV_FUZZ_CORES:-${GV_FUZZ_CORE:-7}}"
jobs="${GV_FUZZ_JOBS:-3}"
targets="${GV_FUZZ_TARGETS:-whole BLOD BULT FX VREL DUST DECO LERT HUDR LVL LAB LEVL SHOP ROAD RGEN GLBL GLB2 CARS}"
patch_targets=" ${GV_FUZZ_PATCH_TARGETS-whole BLOD BULT FX VREL DUST ROAD RGEN GLBL} "

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGV_FUZZ=ON -DGV_BENCH=OFF ${GV_ASSET_PACKS_FROM:+-DGV_ASSET_PACKS_FROM="$GV_ASSET_PACKS_FROM"} >/dev/null
cmake --build "$build_dir" -j "$jobs" --target fuzz_save_loader fuzz_make_seeds

fuzz_dir="$PWD/$build_dir/fuzz"
work="$fuzz_dir/${GV_FUZZ_WORK:-long}"
rm -rf "$work"
mkdir -p "$work/corpus_settings" "$work/corpus_save" "$work/scratch" "$work/appdata" "$work/logs"
export APPDATA="$work/appdata"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null GV_HEADLESS=1
# Leaks are looked for at the end of each run; a report's allocation stacks are
# kept short, which makes every allocation cheaper to record.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:malloc_context_size=5
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$fuzz_dir/fuzz_make_seeds" "$work/corpus_settings" "$work/corpus_save" "$work/scratch" tests/replay/golden >/dev/null

dict="$PWD/fuzz/save.dict"
seeds_of() { if [ "$1" = whole ]; then echo "$work/corpus_save"; else echo "$work/corpus_save_$1"; fi; }
section_of() { if [ "$1" = whole ]; then echo ""; else echo "$1"; fi; }
is_patch() { [[ "$patch_targets" == *" $1 "* ]]; }
bases_of() { if is_patch "$1"; then echo "$work/bases_$1"; else echo ""; fi; }
corpus_of() { if is_patch "$1"; then echo "$work/corpus_patch_$1"; else seeds_of "$1"; fi; }
max_len_of() { if is_patch "$1"; then echo "-max_len=256 -len_control=0"; else echo "-max_len=4194304"; fi; }
for t in $targets; do
  if is_patch "$t"; then
    # The seeds move out of the corpus folder so that libFuzzer does not add to them.
    mv "$(seeds_of "$t")" "$(bases_of "$t")"
    mkdir -p "$(corpus_of "$t")"
    n=$(find "$(bases_of "$t")" -type f | wc -l)
    for ((i = 0; i < n; ++i)); do printf "\\x$(printf %02x "$i")" >"$(corpus_of "$t")/base_$i"; done
  fi
done

# One core's share, one target after another; stops at the first finding.
run_share() {
  local core=$1
  shift
  for t in "$@"; do
    # The CPU seconds the target got go to $t.cpu: on a shared machine its core
    # is not its own, and inputs per CPU second is its one-core speed.
    local TIMEFORMAT='%U %S'
    # shellcheck disable=SC2046
    { time (cd "$work" && GV_FUZZ_SECTION="$(section_of "$t")" GV_FUZZ_BASES="$(bases_of "$t")" taskset -c "$core" \
        "$fuzz_dir/fuzz_save_loader" -max_total_time="$seconds" $(max_len_of "$t") -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 -dict="$dict" "$(corpus_of "$t")" >"$work/logs/$t.log" 2>&1); } 2>"$work/logs/$t.cpu" ||
      { echo "$t" >"$work/logs/$t.found"; return 1; }
  done
}

read -r -a core_list <<<"$cores"
read -r -a target_list <<<"$targets"
pids=()
for c in "${!core_list[@]}"; do
  share=()
  for i in "${!target_list[@]}"; do
    if [ $((i % ${#core_list[@]})) -eq "$c" ]; then share+=("${target_list[$i]}"); fi
  done
  [ ${#share[@]} -gt 0 ] || continue
  run_share "${core_list[$c]}" "${share[@]}" &
  pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
if [ "$failed" -ne 0 ]; then
  for f in "$work"/logs/*.found; do
    t=$(cat "$f")
    echo "fuzz_save_loader ($t) found a fault: see $work/logs/$t.log"
    tail -40 "$work/logs/$t.log"
  done
  exit 1
fi

total=0
printf '%-6s %8s %10s %8s %8s %7s %8s %7s %12s\n' target seconds inputs exec/s "per cpu" cov ft corpus "loads whole"
for t in $targets; do
  log="$work/logs/$t.log"
  corpus=$(corpus_of "$t")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  files=$(find "$corpus" -type f | wc -l)
  # shellcheck disable=SC2046
  (cd "$work" && GV_FUZZ_SECTION="$(section_of "$t")" GV_FUZZ_BASES="$(bases_of "$t")" GV_FUZZ_TALLY=1 \
      "$fuzz_dir/fuzz_save_loader" -runs=0 $(max_len_of "$t") "$corpus" >"$work/logs/$t.tally" 2>&1)
  tally=$(sed -n 's/^tally: .* inputs, \([0-9]*\) loaded whole/\1/p' "$work/logs/$t.tally")
  per_cpu=$(awk -v n="$runs" '{ c = $1 + $2; if (c > 0) printf "%.0f", n / c }' "$work/logs/$t.cpu")
  printf '%-6s %8s %10s %8s %8s %7s %8s %7s %12s\n' "$t" "$seconds" "$runs" "$speed" "$per_cpu" "$cov" "$ft" "$files" \
    "$tally"
  total=$((total + runs))
done
if [ -f "$work/logs/whole.tally" ]; then
  echo "sections the whole-stream corpus reaches (inputs that got to each):"
  sed -n 's/^tally: \([A-Z0-9]*\) *reached by \([0-9]*\).*/  \1 \2/p' "$work/logs/whole.tally" | paste -sd' '
fi
count=$(wc -w <<<"$targets")
echo "inputs run in all: $total in $((count * seconds)) core-seconds on cores $cores"
if [ "$total" -gt 0 ]; then
  awk -v n="$total" -v s="$((count * seconds))" 'BEGIN { r = n / s; printf "mean %.0f inputs/s a core\n", r }'
fi
