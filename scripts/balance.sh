#!/usr/bin/env bash
# Balance report: the autoplayer plays every level (0 - 10) with every
# strategy and a few seeds, headless and as fast as the machine allows, and
# writes balance.md, balance.csv and balance.png to the output folder.
#
#   bash scripts/balance.sh [OUTDIR]     (default: <build>/balance)
#
# BALANCE_SEEDS (default "1 2 3") and BALANCE_LEVELS (default 0 .. 10) narrow
# or widen the set; BALANCE_JOBS runs that many games at once (default: the
# number of cores). Each game plays on a fresh profile (no shop upgrades) and
# stops, unfinished, after 40 minutes of game time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMIRE_BUILD_DIR:-$root/build}"
out="${1:-$build/balance}"
seeds="${BALANCE_SEEDS:-1 2 3}"
levels="${BALANCE_LEVELS:-$(seq -s ' ' 0 10)}"
strategies="cheapest balanced aggressive"
max_frames=$((40 * 60 * 60))

# A clean clone gets the packages and the whole build; otherwise only what
# the report needs is brought up to date.
[[ -f "$build/build.ninja" ]] || "$root/scripts/setup.sh"
cmake --build "$build" --target vexmire balance_report >/dev/null

mkdir -p "$out"
out="$(cd "$out" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export VEXMIRE_PROFILE_DIR="$scratch/profiles"

# One game: "seed=S" followed by its result line (or an error row).
play() {
  local level=$1 strategy=$2 seed=$3 result
  result=$(cd "$build" && ./vexmire --headless --seed "$seed" --start "$level" \
    --autoplay "$strategy" --frames "$max_frames" 2>/dev/null | grep "^Autoplay result: ") ||
    result="Autoplay result: level=$level strategy=$strategy outcome=error"
  echo "seed=$seed ${result#Autoplay result: }"
}
export -f play
export build max_frames

start=$SECONDS
for level in $levels; do
  for strategy in $strategies; do
    for seed in $seeds; do echo "$level $strategy $seed"; done
  done
done | xargs -P "${BALANCE_JOBS:-$(nproc)}" -L 1 bash -c 'play "$@"' _ > "$scratch/results.txt"
echo "$(wc -l < "$scratch/results.txt") games in $((SECONDS - start)) s"
cp "$scratch/results.txt" "$out/results.txt"
"$build/tools/balance/balance_report" "$out/results.txt" "$out"
