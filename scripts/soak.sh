#!/usr/bin/env bash
# The soak under the sanitizers: builds gv_soak and gv_soak_base in build-asan
# (AddressSanitizer and UndefinedBehaviorSanitizer) when needed, then runs both
# editions side by side for the given number of
# seconds (default 600), with leak checks on and UBSan halting on its first
# report. The figures go to build-asan/soak/<edition>.txt, each program's
# output to build-asan/soak/<edition>.log. Exits nonzero when either edition
# found anything: a failed invariant, a save round trip that differed, a run
# that crashed or ended with a sanitizer report.
#   scripts/soak.sh [seconds]
# GV_SOAK_SEED sets the bot's seed (default: the time); GV_SOAK_CORES_PLUS and
# GV_SOAK_CORES_BASE pin each edition to cores (a taskset list such as 2,3; by
# default neither is pinned); GV_ASSET_PACKS_FROM another build folder whose
# asset packs to share (default build/ when it has them).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
seed="${GV_SOAK_SEED:-$(date +%s)}"
cores_plus="${GV_SOAK_CORES_PLUS:-}"
cores_base="${GV_SOAK_CORES_BASE:-}"
# Runs a command pinned to the cores in $1, or where the system puts it when $1 is empty.
on_cores() {
  local cores=$1
  shift
  if [[ -n "$cores" ]]; then taskset -c "$cores" "$@"; else "$@"; fi
}
build_dir=build-asan
packs="${GV_ASSET_PACKS_FROM:-}"
if [[ -z "$packs" && -f build/CMakeCache.txt ]]; then packs="$PWD/build"; fi

if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGV_SANITIZE=ON \
    -DGV_BENCH=OFF ${packs:+-DGV_ASSET_PACKS_FROM="$packs"} >/dev/null
fi
ninja -C "$build_dir" gv_soak gv_soak_base

out="$build_dir/soak"
mkdir -p "$out"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "== soak for ${seconds}s, seed $seed (extended on cores ${cores_plus:-any}, base on cores ${cores_base:-any})"
on_cores "$cores_plus" "$build_dir/tests/gv_soak" --seconds "$seconds" --seed "$seed" \
  --report "$out/plus.txt" >"$out/plus.log" 2>&1 &
plus=$!
on_cores "$cores_base" "$build_dir/tests/gv_soak_base" --seconds "$seconds" --seed "$seed" \
  --report "$out/base.txt" >"$out/base.log" 2>&1 &
base=$!
status=0
wait "$plus" || status=1
wait "$base" || status=1
for ed in plus base; do
  echo "== $ed"
  if [[ -f "$out/$ed.txt" ]]; then cat "$out/$ed.txt"; else echo "(no figures: the program did not finish)"; fi
  # What went wrong, from the program's own output and the sanitizers'.
  grep -E "soak: (INVARIANT|ROUND TRIP|RUN FAILED)|ERROR: (Address|Leak)Sanitizer|runtime error:" "$out/$ed.log" | head -20 || true
done
if [[ $status -ne 0 ]]; then
  echo "soak FAILED (seed $seed): see $out/plus.log and $out/base.log"
  exit 1
fi
echo "soak finished without findings"
