# Helpers for the front-end runs (sourced after driver_lib.sh).
# VEXMIRE_SHOT_DIR, when set, keeps a copy of every screenshot there.

# run NAME FRAMES SCRIPT-TEXT [driver options...]: one run; its console
# copy is $WORK/NAME.log.
run() {
  local name=$1 frames=$2 script=$3
  shift 3
  printf '%s\n' "$script" > "$WORK/$name.script"
  # With FRONTEND_DRAW_ONLY set, frames no screenshot needs are simulated,
  # not drawn (the battle runs stay short); the menus draw every frame, as
  # some of their pictures follow what was drawn before.
  # EXPECT_STATUS: a run that must end with another status than 0.
  local status=0
  run_game --windowed --fixed-step ${FRONTEND_DRAW_ONLY:+--draw-only-screenshots} --seed 5 \
    --frames "$frames" --script "$WORK/$name.script" \
    --log "$WORK/$name.log" "$@" >/dev/null 2>&1 || status=$?
  [ "$status" -eq "${EXPECT_STATUS:-0}" ] || fail "$name: exit status $status"
  if [ -n "${VEXMIRE_SHOT_DIR:-}" ]; then
    mkdir -p "$VEXMIRE_SHOT_DIR"
    cp "$WORK"/*.png "$VEXMIRE_SHOT_DIR"/ 2>/dev/null || true
  fi
}

# Click at a view position (x right, y up, origin at the centre) in frame N.
click_at() {
  echo "$(($1 - 1)) mouse $(($2 + 600)) $((300 - $3))"
  echo "$1 click"
}

# Key code $2 pressed in frame $1 and let go in the next.
tap() {
  echo "$1 key $2 down"
  echo "$(($1 + 1)) key $2 up"
}

has_line() { grep -qxF "$2" "$WORK/$1.log" || fail "$1: no line \"$2\""; }
lacks_line() { ! grep -qxF "$2" "$WORK/$1.log" || fail "$1: unexpected line \"$2\""; }
count_lines() { grep -cxF "$2" "$WORK/$1.log" || true; }
frames_run() { sed -n 's/^Frames run: //p' "$WORK/$1.log"; }

# Pixels that differ between the same region of two screenshots
# (WxH+X+Y).
region_diff() {
  convert "$1" -crop "$3" +repage "$WORK/region-a.png"
  convert "$2" -crop "$3" +repage "$WORK/region-b.png"
  compare -metric AE "$WORK/region-a.png" "$WORK/region-b.png" null: 2>&1 || true
}
