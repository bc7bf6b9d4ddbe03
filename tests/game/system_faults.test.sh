#!/usr/bin/env bash
# What the player's machine can do wrong, met by the real game: a profile
# folder that will not take a save (the reason on screen, progress kept,
# quitting asks), a profile that cannot be opened (non-zero status and the
# message), no usable font, a stop signal in a headless run (normal shut-down,
# no temporary file left), and a broken picture (the halt releases what the
# run made).
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

profile_text() {  # stars
  printf '%s\r\n' "Stars_Collected: $1" "Stars_Awarded: $1" "Levels_Complete: 2" \
    "Tutorial_Complete: 1" "Level_Stars: 3 2 0 0 0 0 0 0 0 0 " "Money_Rate_Upgrade: 0" \
    "Shooter_Upgrade: 0" "Tank_Upgrade: 0" "Speed_Upgrade: 0" "Saboteur_Upgrade: 0" \
    "Slow_Upgrade: 0" "Bruiser_Upgrade: 0" "Stun_Upgrade: 0" "Heal_Upgrade: 0" \
    "Buff_Upgrade: 0"
}

# --- A profile that cannot be opened: status 1 and the message -------------
mkdir -p "$WORK/bad"
echo "a file" > "$WORK/bad/file"
mkdir -p "$WORK/bad/folder/playerdata1.txt"
printf '5 key 49 down\n7 key 49 up\n' > "$WORK/key1.txt"
while read -r name folder why options; do
  status=0
  VEXMIRE_PROFILE_DIR="$folder" "$VEXMIRE_BIN" --headless --frames 60 $options \
    >"$WORK/open.out" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status"
  grep -qx "GG player save can't be opened" "$WORK/open.out" || fail "$name: no message"
  grep -q "$why" "$WORK/open.out" || fail "$name: no '$why' in: $(cat "$WORK/open.out")"
done <<CASES
folder-is-a-file $WORK/bad/file $WORK/bad/file:.Not.a.directory --profile 1
parent-is-a-file $WORK/bad/file/sub $WORK/bad/file/sub:.Not.a.directory --profile 1
profile-is-a-folder $WORK/bad/folder playerdata1.txt:.it.is.not.a.regular.file --profile 1
player-select $WORK/bad/file $WORK/bad/file:.Not.a.directory --start 12 --script $WORK/key1.txt
CASES

# --- A stop signal in a headless run ---------------------------------------
mkdir -p "$VEXMIRE_PROFILE_DIR"
profile_text 0 > "$VEXMIRE_PROFILE_DIR/playerdata1.txt"
# Nobody plays, so the run goes on (past the lost battle, on its panel)
# until the signal comes, however fast the machine.
"$VEXMIRE_BIN" --headless --profile 1 --start 1 --seed 3 >"$WORK/term.out" 2>&1 &
game=$!
sleep 1
kill -TERM "$game"
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "SIGTERM: status $status, not a normal shut-down"
grep -q "^Frames run: " "$WORK/term.out" || fail "SIGTERM: the run did not end normally"
leftover=$(find "$VEXMIRE_PROFILE_DIR" -name '*.saving-*')
[ -z "$leftover" ] || fail "SIGTERM left $leftover"

# --- Fonts ------------------------------------------------------------------
# A font gets its glyphs at its first print: these runs start on the player
# select, which prints on its first frame.
fonts_conf() {  # file [font folder]
  { echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
    [ -n "${2:-}" ] && echo "<dir>$2</dir>"
    echo "<cachedir>$WORK/fontcache</cachedir></fontconfig>"; } > "$1"
}
fonts_conf "$WORK/no-fonts.conf"
status=0
FONTCONFIG_FILE="$WORK/no-fonts.conf" run_game --windowed --fixed-step --start 12 --frames 5 \
  >"$WORK/nofont.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "no font at all: status $status"
grep -q "QN_FATAL_ERROR: no font to draw text with" "$WORK/nofont.out" ||
  fail "no font at all: $(grep -v ALSA "$WORK/nofont.out" | tail -3)"
dejavu=$(fc-list -f '%{file}\n' 2>/dev/null | grep -i dejavu | head -1 || true)
if [ -n "$dejavu" ]; then
  fonts_conf "$WORK/other-font.conf" "$(dirname "$dejavu")"
  FONTCONFIG_FILE="$WORK/other-font.conf" run_game --windowed --fixed-step --start 12 --frames 5 \
    >"$WORK/otherfont.out" 2>&1 || fail "a stand-in font: the run failed"
  lines=$(grep -c 'the font "Buxton Sketch" .*is not installed; text is drawn in "DejaVu' \
    "$WORK/otherfont.out" || true)
  [ "$lines" -eq 1 ] || fail "a stand-in font: $lines lines name it: $(grep -i font "$WORK/otherfont.out")"
fi

# --- A profile folder that will not take a save ------------------------------
# A read-only folder (root writes anyway: it runs without that power here).
ro="$WORK/readonly"
mkdir -p "$ro"
profile_text 5 > "$ro/playerdata1.txt"
chmod 555 "$ro"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: root without setpriv"; exit 77; }
  as_player=(setpriv --bounding-set=-dac_override,-dac_read_search)
fi
# Buy a step in the shop ('1'), then leave: Backspace to the level select,
# Backspace to the player select, Escape to the main menu, Escape and YES
# to quit: N stays (the main menu's question still open); YES again, then
# Y quits.
cat > "$WORK/buy.txt" <<'SCRIPT'
10 key 49 down
12 key 49 up
60 key 8 down
62 key 8 up
160 key 8 down
162 key 8 up
240 key 27 down
242 key 27 up
270 mouse 450 450
280 key 27 down
282 key 27 up
300 click
340 key 78 down
342 key 78 up
420 click
460 key 89 down
462 key 89 up
SCRIPT
status=0
run_as_player() {
  if [ -n "${DISPLAY:-}" ]; then
    "${as_player[@]}" "$VEXMIRE_BIN" "$@"
  else
    xvfb-run -a -s "-screen 0 1280x720x24" "${as_player[@]}" "$VEXMIRE_BIN" "$@"
  fi
}
VEXMIRE_PROFILE_DIR="$ro" run_as_player --windowed --fixed-step \
  --draw-only-screenshots --profile 1 --start 14 --script "$WORK/buy.txt" --frames 600 \
  --screenshot 0:"$WORK/before.png" --screenshot 40:"$WORK/notice.png" \
  --screenshot 330:"$WORK/question.png" --screenshot 380:"$WORK/stayed.png" \
  >"$WORK/ro.out" 2>"$WORK/ro.err" || status=$?
chmod 755 "$ro"
[ "$status" -eq 0 ] || fail "read-only folder: status $status: $(tail -3 "$WORK/ro.err")"
grep -qxF "Progress cannot be saved to \"$ro/playerdata1.txt\" (Permission denied); it is kept until the next save" \
  "$WORK/ro.err" || fail "no reason on stderr: $(cat "$WORK/ro.err")"
! grep -q "can't be opened" "$WORK/ro.err" || fail "a failed save said the profile could not be opened"
[ "$(cat "$ro/playerdata1.txt")" = "$(profile_text 5)" ] || fail "the profile file changed"
[ -z "$(find "$ro" -name '*.saving-*')" ] || fail "a temporary file was left"
# Quitting asked twice (the retry at each quit failed too): kept, then quit.
grep -qx "Quit withdrawn: progress not saved" "$WORK/ro.out" || fail "N did not keep playing"
grep -qx "Quit without saving" "$WORK/ro.out" || fail "Y did not quit"
grep -qx "Frames run: 462" "$WORK/ro.out" || fail "$(grep 'Frames run' "$WORK/ro.out")"
# The notice is the only change in the top strip after the purchase: warm
# yellow text there, none before it.
yellow() {  # picture: yellow pixels in the top strip
  convert "$1" -crop 700x40+0+0 +repage -fx '(r>0.8 && g>0.6 && b<0.4) ? 1 : 0' \
    -format "%[fx:mean*w*h]" info:
}
less_than "$(yellow "$WORK/before.png")" 50 || fail "yellow text at the top before any save"
less_than 300 "$(yellow "$WORK/notice.png")" || fail "no notice at the top after the failed save"
# The question darkens the screen; staying brings the screen back.
less_than "$(brightness "$WORK/question.png")" "$(brightness "$WORK/stayed.png")" ||
  fail "the question did not show over the screen"

# --- A broken picture (the first splash): the halt releases what the run made
game_dir="$WORK/broken"
mkdir -p "$game_dir/Resources/Graphics"
for folder in Music SFX; do ln -s "$PWD/Resources/$folder" "$game_dir/Resources/$folder"; done
for png in Resources/Graphics/*.png; do ln -s "$PWD/$png" "$game_dir/$png"; done
rm "$game_dir/Resources/Graphics/background_team_logo.png"
head -c 300 Resources/Graphics/background_team_logo.png > "$game_dir/Resources/Graphics/background_team_logo.png"
status=0
( cd "$game_dir" && run_game --windowed --fixed-step --frames 200 ) >"$WORK/halt.out" 2>&1 ||
  status=$?
[ "$status" -eq 1 ] || fail "broken picture: status $status"
grep -q "cannot load image .*background_team_logo.png" "$WORK/halt.out" || fail "broken picture: no report"
if grep -E "device not closed|ERROR: LeakSanitizer" "$WORK/halt.out"; then
  fail "the halt left the sound device or memory behind"
fi
echo ok
