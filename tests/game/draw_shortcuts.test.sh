#!/usr/bin/env bash
# The draw shortcuts change no picture: the same scripted run, drawn with
# them (the default: pictures uploaded when first needed, nothing drawn or
# sent that cannot change the picture) and with --no-draw-shortcuts (every
# picture uploaded at start-up, everything drawn and sent), gives identical
# screenshots through both splash fades into the menu, and on a level.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

cat > "$WORK/splash.txt" <<'SCRIPT'
# the splashes fade in and out by themselves; then the menu
5 mouse 300 200
SCRIPT
cat > "$WORK/battle.txt" <<'SCRIPT'
# level 1: the pointer to the right edge and back
10 mouse 1190 300
40 mouse 600 300
SCRIPT

compare_runs() {
  local name=$1 frames=$2 script=$3
  shift 3
  local shots=("$@")
  for mode in on off; do
    local args=()
    for s in "${shots[@]}"; do args+=(--screenshot "$s:$WORK/$name-$mode-$s.png"); done
    [ "$mode" = off ] && args+=(--no-draw-shortcuts)
    run_game --windowed --fixed-step --seed 7 --frames "$frames" --script "$script" \
      "${START[@]}" "${args[@]}" >/dev/null 2>&1 || fail "$name run with shortcuts $mode failed"
  done
  for s in "${shots[@]}"; do
    [ -s "$WORK/$name-on-$s.png" ] || fail "$name: no screenshot of frame $s"
    compare -metric AE "$WORK/$name-on-$s.png" "$WORK/$name-off-$s.png" null: 2>"$WORK/ae.txt" ||
      fail "$name frame $s: $(cat "$WORK/ae.txt") pixels differ with the draw shortcuts"
  done
}

START=()
compare_runs splash 200 "$WORK/splash.txt" 2 20 60 110 150 199
START=(--start 1)
compare_runs level 90 "$WORK/battle.txt" 5 30 60 85
echo ok
