#!/usr/bin/env bash
# Balance report: the autoplayer plays every level (0 - 10) with every
# strategy and a few seeds, headless and as fast as the machine allows, and
# writes balance.md, balance.csv and balance.png to the output folder. Then
# the campaign player plays the whole game from a new profile with every
# strategy (the planner too) and the same seeds, and the report gets a
# campaign section and campaign.png (stars over game time).
#
#   bash scripts/balance.sh [OUTDIR]     (default: <build>/balance)
#
# BALANCE_SEEDS (default "1 2 3") and BALANCE_LEVELS (default 0 .. 10) narrow
# or widen the set; BALANCE_JOBS runs that many games at once (default: the
# number of cores). Each game plays on a fresh profile (no shop upgrades) and
# stops, unfinished, after 40 minutes of game time. BALANCE_PARTS (default
# "levels campaign") picks the parts to run; with the campaign alone the
# report shows the levels' results of an earlier run in OUTDIR, if any.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMIRE_BUILD_DIR:-$root/build}"
out="${1:-$build/balance}"
seeds="${BALANCE_SEEDS:-1 2 3}"
levels="${BALANCE_LEVELS:-$(seq -s ' ' 0 10)}"
strategies="cheapest balanced aggressive"
campaign_strategies="planner balanced aggressive cheapest"  # the longest first
parts="${BALANCE_PARTS:-levels campaign}"
max_frames=$((40 * 60 * 60))
# A campaign's own limit is its attempts; this only stops a runaway.
max_campaign_frames=$((12 * 60 * 60 * 60))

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
# One campaign, each in a profile folder of its own: its battle and result
# lines as "seed=S strategy=X kind=battle|result ...".
campaign() {
  local strategy=$1 seed=$2 lines
  lines=$(cd "$build" && VEXMIRE_PROFILE_DIR="$VEXMIRE_PROFILE_DIR/campaign-$strategy-$seed" \
    ./vexmire --headless --seed "$seed" --campaign "$strategy" --frames "$max_campaign_frames" \
    2>/dev/null | grep -E "^Campaign (battle|result): ") || true
  grep -q "^Campaign result: " <<<"$lines" ||
    lines+=$'\n'"Campaign result: strategy=$strategy outcome=error"
  sed -e "s/^Campaign battle: /seed=$seed strategy=$strategy kind=battle /" \
    -e "s/^Campaign result: /seed=$seed kind=result /" <<<"$lines"
}
export -f play campaign
export build max_frames max_campaign_frames

if [[ " $parts " == *" levels "* ]]; then
  start=$SECONDS
  for level in $levels; do
    for strategy in $strategies; do
      for seed in $seeds; do echo "$level $strategy $seed"; done
    done
  done | xargs -P "${BALANCE_JOBS:-$(nproc)}" -L 1 bash -c 'play "$@"' _ > "$scratch/results.txt"
  echo "$(wc -l < "$scratch/results.txt") games in $((SECONDS - start)) s"
  cp "$scratch/results.txt" "$out/results.txt"
fi
campaigns=()
if [[ " $parts " == *" campaign "* ]]; then
  start=$SECONDS
  for strategy in $campaign_strategies; do
    for seed in $seeds; do echo "$strategy $seed"; done
  done | xargs -P "${BALANCE_JOBS:-$(nproc)}" -L 1 bash -c 'campaign "$@"' _ > "$scratch/campaign.txt"
  echo "$(grep -c "kind=result" "$scratch/campaign.txt") campaigns in $((SECONDS - start)) s"
  cp "$scratch/campaign.txt" "$out/campaign.txt"
  campaigns=("$out/campaign.txt")
fi
results="$out/results.txt"
[[ -f "$results" ]] || results=-
"$build/tools/balance/balance_report" "$results" "$out" "${campaigns[@]}"
