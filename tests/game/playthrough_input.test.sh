#!/usr/bin/env bash
# A new player's path through the real executable with real X input
# (xdotool; the game reads the window system, no script):
# - a defeat's play again starts the level again, and the plain GAME OVER
#   screen is left by one click on its button;
# - the click that opens a build spot's ring (100 money, the pointer where
#   the ring's first choice will be) buys nothing; a second click buys;
# - "7" on the player select asks first: No keeps the file, Y deletes it;
# - the developer keys work only with --dev-keys: 'U' x 20 and the level
#   select's "9" on a new profile.
source "$(dirname "${BASH_SOURCE[0]}")/xdotool_lib.sh"

out="$WORK/out.txt"
mkdir -p "$VEXMIRE_PROFILE_DIR"

wait_for() {  # a whole line of the game's console (grep -x pattern) [count]
  local i n=${2:-1}
  for ((i = 0; i < 1200; ++i)); do
    [ "$(grep -c -x -- "$1" "$out" 2>/dev/null || true)" -ge "$n" ] && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended waiting for '$1'"
    sleep 0.1
  done
  fail "no '$1' (x$n) in: $(tail -5 "$out")"
}
count() { grep -c -x -- "$1" "$out" || true; }

start() {  # game options...; waits for its first screen
  # The pointer rests mid-window: at an edge it would pan a battle's view.
  hold_pointer 600 150
  "$VEXMIRE_BIN" --windowed --trace-input --frames 100000000 "$@" >"$out" 2>"$WORK/err.txt" &
  game=$!
  find_game_window
  wait_for "Frame [0-9]*: screen .*"
  sleep 0.5
}
stop() {
  kill -TERM "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
}
# A click at view (x, y): client (x + 600, 300 - y).
click_view() {
  hold_pointer $(($1 + 600)) $((300 - $2))
  sleep 0.3
  xdotool click 1
  sleep 0.3
}
key() { xdotool key --delay 60 "$@"; sleep 0.3; }
# n taps of one key, each seen released before the next: under load two
# quick taps can fall in one frame, where they count once.
taps() {  # n key key-code
  local tap seen
  seen=$(count "Frame [0-9]*: key $3 up")
  for ((tap = 1; tap <= $1; ++tap)); do
    xdotool key "$2"
    wait_for "Frame [0-9]*: key $3 up" $((seen + tap))
  done
}
# The whole window as the X server shows it.
grab() { import -window root -crop 1200x600+360+240 +repage "$1"; }
region_diff() {  # a b WxH+X+Y
  convert "$1" -crop "$3" +repage "$WORK/region-a.png"
  convert "$2" -crop "$3" +repage "$WORK/region-b.png"
  compare -metric AE "$WORK/region-a.png" "$WORK/region-b.png" null: 2>&1 | cut -d' ' -f1 || true
}

# --- A defeat, play again, level 1 afresh -----------------------------------
start --start 1 --dev-keys
wait_for "Frame [0-9]*: screen Level 1"
taps 19 comma 188
# The last hit opens the defeat panel under the held key, whose release is
# then no input of the panel's: wait for the hit itself.
xdotool key comma
wait_for "Grandmas Hit! HP Left: 0"  # the defeat panel opens in that frame
click_view 0 -125  # the defeat panel's play again
# Through the fade and the load the key does nothing; once level 1 runs
# afresh one hit leaves a fresh cottage 19 hit points.
for ((hit = 1; $(count "Grandmas Hit! HP Left: 19") < 2; ++hit)); do
  ((hit <= 200)) || fail "level 1 never ran again after play again"
  # A tap that straddles a screen's start is not seen at all: wait for this
  # one's press a while, then tap again whatever came of it.
  pressed=$(count "Frame [0-9]*: key 188 down")
  xdotool key comma
  for ((i = 0; i < 50 && $(count "Frame [0-9]*: key 188 down") == pressed; ++i)); do sleep 0.1; done
done
grep -q -x "Frame [0-9]*: screen Defeat" "$out" && fail "play again led to GAME OVER"
stop

# --- GAME OVER: one click on its button --------------------------------------
start --start 15
wait_for "Frame [0-9]*: screen Defeat"
grab "$WORK/game-over.png"
click_view 0 -150
wait_for "Frame [0-9]*: screen Level Select"
stop

# --- One click on a spot opens its ring and buys nothing ---------------------
# With the view at rest, level 1's first spot's plate and ring show about
# (-350, -110); the ring's first choice will show at (-365, -93), on the
# plate. 'I' brings 100 (more than the cap: the money then stays put). What
# a click spent comes from the build's trace line, not from pictures of the
# money: on a busy machine the first picture fell in the level's fade-in.
# The picture before the ring waits for frame 60, the fade-in (25 frames)
# long over.
start --start 1 --dev-keys --trace-cursor 10
wait_for "Frame [0-9]*: screen Level 1"
key i
wait_for "Frame [0-9]*: key 73 up"
wait_for "Frame 60: cursor .*"
built="Frame [0-9]*: built a tower for [0-9]*, money [0-9]* -> [0-9]*"
spot="120x100+180+330"  # the spot and its ring
grab "$WORK/before-ring.png"
click_view -365 -93
wait_for "Frame [0-9]*: key 1 up"
# A buy is traced in the frame of the release, before that frame's key line.
[ "$(count "$built")" -eq 0 ] || fail "the click that opened the ring spent money: $(grep -x "$built" "$out")"
grabs=0
until grab "$WORK/ring-open.png" &&
  [ "$(region_diff "$WORK/before-ring.png" "$WORK/ring-open.png" "$spot")" -gt 300 ]; do
  ((++grabs < 100)) || fail "the ring did not open"
  sleep 0.1
done
click_view -365 -93
wait_for "Frame [0-9]*: key 1 up" 2
[ "$(count "$built")" -eq 1 ] || fail "a second click on the choice bought nothing"
stop

# --- "7" asks; No keeps the file, Y deletes it ------------------------------
printf '%s\r\n' "Stars_Collected: 0" "Stars_Awarded: 0" "Levels_Complete: 0" \
  "Tutorial_Complete: 0" "Level_Stars: 0 0 0 0 0 0 0 0 0 0 " "Money_Rate_Upgrade: 0" \
  "Shooter_Upgrade: 0" "Tank_Upgrade: 0" "Speed_Upgrade: 0" "Saboteur_Upgrade: 0" \
  "Slow_Upgrade: 0" "Bruiser_Upgrade: 0" "Stun_Upgrade: 0" "Heal_Upgrade: 0" \
  "Buff_Upgrade: 0" > "$VEXMIRE_PROFILE_DIR/playerdata1.txt"
start --start 12
key 7
wait_for "Frame [0-9]*: key 55 up"
grab "$WORK/delete-question.png"
click_view 100 -50  # No
wait_for "Frame [0-9]*: key 1 up"
[ -s "$VEXMIRE_PROFILE_DIR/playerdata1.txt" ] || fail "No did not keep the file"
key 7
key y
wait_for "Save file successfully deleted."
[ ! -e "$VEXMIRE_PROFILE_DIR/playerdata1.txt" ] || fail "Y did not delete the file"
[ "$(count "Save file successfully deleted.")" -eq 1 ] || fail "more than one deletion"
stop

# --- Developer keys: nothing without the option, everything with it ---------
for dev in "" --dev-keys; do
  rm -f "$VEXMIRE_PROFILE_DIR"/playerdata*.txt
  start --start 1 $dev
  wait_for "Frame [0-9]*: screen Level 1"
  # A key's effect is printed in the frame it goes down, before the key's
  # own lines: once they are seen, a missing line is a key refused.
  taps 19 u 85
  if [ -n "$dev" ]; then
    # The last hit opens the victory panel under the held key, whose
    # release is then no input of the panel's: wait for the hit itself.
    xdotool key u
    wait_for "Kids Hit! HP Left: 0"
  else
    taps 1 u 85
    [ "$(count "Kids Hit! HP Left: [0-9]*")" -eq 0 ] || fail "'U' hit the kids' base without $dev"
  fi
  stop
  start --start 13 --profile 1 $dev
  key 9
  if [ -n "$dev" ]; then
    # The release falls in the level's start and is no input of its own.
    wait_for "Loading level 9"
  else
    wait_for "Frame [0-9]*: key 57 up"
    [ "$(count "Loading level 9")" -eq 0 ] || fail "'9' started a locked level"
  fi
  stop
done
echo ok
