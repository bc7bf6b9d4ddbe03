#!/usr/bin/env bash
# The game on screens of several sizes, with real X input (xdotool), each
# part on an Xvfb display of its own:
# - full screen on 1920 x 1080, 1280 x 800 and 800 x 600: the picture keeps
#   its shape between dark bars (a round cookie stays round), a click on
#   PLAY where it is shown reaches the player select, and (1920 x 1080) its
#   text is sharper than the 1200 x 600 window's picture scaled up; a
#   window on the 800 x 600 screen starts at 800 x 400, wholly on it;
# - the window carries the game's icon; resized to 1600 x 700 it
#   letterboxes, and QUIT still opens the quit question (whose yes then
#   ends the game);
# - volumes, a mute and full screen set on the options screen by real
#   clicks come back after a restart, showing the same options picture;
# - another window taking the focus in level 1 opens the pause menu, and
#   nothing moves after that (money included).
set -euo pipefail
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
command -v xmessage >/dev/null && command -v xprop >/dev/null ||
  { echo "SKIP: xmessage and xprop (x11-utils) are not installed"; exit 77; }

if [ -z "${SCREENS_PART:-}" ]; then
  for part in ${SCREENS_PARTS:-1920x1080 1280x800 800x600 window settings focus}; do
    size=$part
    case $part in 1920x1080 | 1280x800 | 800x600) ;; *) size=1920x1080 ;; esac
    echo "== $part"
    SCREENS_PART=$part SCREEN_SIZE=$size \
      xvfb-run -a -s "-screen 0 ${size}x24" bash "$0" || exit $?
  done
  exit 0
fi
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/frontend_lib.sh"

out="$WORK/out.txt"
holders=()
game=
cleanup() {
  for pid in "${holders[@]}" $game; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

screen_w=${SCREEN_SIZE%x*}
screen_h=${SCREEN_SIZE#*x}

# Holds the pointer at a screen pixel (Xvfb undoes a move when the xdotool
# that made it exits).
hold_pointer() {
  xdotool mousemove "$1" "$2" sleep 600 &
  holders+=($!)
  sleep 0.3
}
# A click the game has seen let go before the pointer moves on (the cursor
# is read once a frame, and a slow machine may run only a few frames a
# second).
click_screen() {
  hold_pointer "$1" "$2"
  local ups i
  ups=$(grep -c -x "Frame [0-9]*: key 1 up" "$out" || true)
  xdotool click 1
  for ((i = 0; i < 600; ++i)); do
    [ "$(grep -c -x "Frame [0-9]*: key 1 up" "$out" || true)" -gt "$ups" ] && return 0
    sleep 0.1
  done
  fail "the game never saw the click at ($1, $2)"
}

start_game() {
  : >"$out"
  "$VEXMIRE_BIN" --trace-input --trace-cursor 30 --frames 1000000 "$@" >"$out" 2>"$WORK/err.txt" &
  game=$!
}
stop_game() {
  kill -TERM "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
}

# Waits (up to two minutes on a busy machine) for a line of the game's output.
wait_for() {
  local i
  for ((i = 0; i < 1200; ++i)); do
    grep -q -x -- "$1" "$out" 2>/dev/null && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended waiting for '$1'"
    sleep 0.1
  done
  fail "no '$1' in: $(tail -5 "$out")"
}

# Waits until the game has run frame n (a multiple of 30) of this run.
wait_frame() { wait_for "Frame $1: cursor .*"; }
# Waits until a screen has run for at least 30 frames (it has cleared from
# black and takes clicks).
wait_screen() {
  wait_for "Frame [0-9]*: screen $1"
  local at
  at=$(sed -n "s/^Frame \([0-9]*\): screen $1\$/\1/p" "$out" | tail -1)
  wait_frame $(((at / 30 + 2) * 30))
}

game_window() {
  local i id
  for ((i = 0; i < 100; ++i)); do
    id=$(xdotool search --name '^Vexmire!$' 2>/dev/null | head -1) && [ -n "$id" ] && {
      echo "$id"
      return 0
    }
    sleep 0.1
  done
  fail "the game's window never showed"
}

# VEXMIRE_SHOT_DIR, when set, keeps a copy of the pictures looked at.
keep() {
  [ -n "${VEXMIRE_SHOT_DIR:-}" ] || return 0
  mkdir -p "$VEXMIRE_SHOT_DIR"
  cp "$1" "$VEXMIRE_SHOT_DIR/$2"
}

# The picture as the X server shows it.
grab() { import -window "${2:-root}" "$1"; }

# Colour of one pixel as "r,g,b".
pixel_at() { convert "$1" -crop "1x1+$2+$3" +repage -format "%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]" info:; }

# Width and height of the dark outline of the menu's cookie, searched in a
# box around its place in the view (the view point (-80, -70), 26 x 24
# view pixels in a 1200 x 600 window).
cookie_size() {  # picture, scale, picture left, picture top
  local s=$2 cx cy r
  cx=$(awk -v s="$s" -v l="$3" 'BEGIN { printf "%d", l + 520 * s }')
  cy=$(awk -v s="$s" -v t="$4" 'BEGIN { printf "%d", t + 371 * s }')
  r=$(awk -v s="$s" 'BEGIN { printf "%d", 17 * s }')
  convert "$1" -crop "$((2 * r))x$((2 * r))+$((cx - r))+$((cy - r))" +repage txt:- |
    awk -F'[,:() ]+' 'NR > 1 && $4 < 110 && $5 < 90 && $6 < 70 {
        if (!n++) { x0 = x1 = $1; y0 = y1 = $2 }
        if ($1 < x0) x0 = $1; if ($1 > x1) x1 = $1; if ($2 < y0) y0 = $2; if ($2 > y1) y1 = $2 }
      END { print x1 - x0 + 1, y1 - y0 + 1 }'
}

case $SCREENS_PART in
  1920x1080 | 1280x800 | 800x600)
    # The largest 2:1 picture that fits, centred.
    read -r scale pw ph left top < <(awk -v w="$screen_w" -v h="$screen_h" 'BEGIN {
      s = w / 1200 < h / 600 ? w / 1200 : h / 600; pw = int(1200 * s + 0.5); ph = int(600 * s + 0.5)
      print s, pw, ph, int((w - pw) / 2), int((h - ph) / 2) }')
    hold_pointer $((screen_w / 2)) $((screen_h / 2))
    start_game --start 11
    wait_screen "Main Menu"
    grab "$WORK/menu.png"
    keep "$WORK/menu.png" "full-screen-$SCREEN_SIZE.png"
    bar=$(pixel_at "$WORK/menu.png" $((screen_w / 2)) $((top - 1)))
    inside=$(pixel_at "$WORK/menu.png" $((screen_w / 2)) $((top + 2)))
    [ "$top" -gt 0 ] && [ "$bar" = "8,8,9" ] || fail "$SCREEN_SIZE: no dark bar above the picture ($bar)"
    [ "$inside" != "8,8,9" ] || fail "$SCREEN_SIZE: the picture does not start at row $top"
    bottom_bar=$(pixel_at "$WORK/menu.png" $((screen_w / 2)) $((top + ph)))
    [ "$bottom_bar" = "8,8,9" ] || fail "$SCREEN_SIZE: no dark bar below the picture ($bottom_bar)"
    read -r cw ch < <(cookie_size "$WORK/menu.png" "$scale" "$left" "$top")
    echo "$SCREEN_SIZE: picture ${pw}x${ph} at ($left, $top), cookie ${cw}x${ch}"
    # In the 1200 x 600 window the cookie is 26 x 24: the same shape.
    awk -v w="$cw" -v h="$ch" -v s="$scale" 'BEGIN {
      exit !(w > 0 && h > 0 && (w / h) > 1.0 && (w / h) < 1.17 && w > 26 * s - 2.5 && w < 26 * s + 2.5) }' ||
      fail "$SCREEN_SIZE: cookie ${cw}x${ch} at scale $scale"
    # PLAY is at view pixel (150, 520).
    click_screen "$(awk -v l="$left" -v s="$scale" 'BEGIN { printf "%d", l + 150 * s }')" \
      "$(awk -v t="$top" -v s="$scale" 'BEGIN { printf "%d", t + 520 * s }')"
    wait_for "Frame [0-9]*: screen Player Select"
    stop_game

    if [ "$SCREEN_SIZE" = 800x600 ]; then
      # A window on a screen smaller than the view starts at the largest
      # 2:1 size that fits, wholly on the screen.
      start_game --windowed --start 11
      wait_for "Frame [0-9]*: screen Main Menu"
      eval "$(xdotool getwindowgeometry --shell "$(game_window)")"
      stop_game
      [ "$WIDTH" = 800 ] && [ "$HEIGHT" = 400 ] && [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] ||
        fail "first window on 800 x 600: ${WIDTH}x$HEIGHT at ($X, $Y)"
    fi
    if [ "$SCREEN_SIZE" = 1920x1080 ]; then
      # Text drawn at the shown size is sharper than the 1200 x 600 window's
      # picture scaled up: fewer half-tone pixels along the letters' edges
      # of the options caption, per pixel of ink.
      # (The blue caption is a developer's help line: --dev-keys shows it.)
      "$VEXMIRE_BIN" --dev-keys --start 17 --fixed-step --frames 45 \
        --screenshot 40:"$WORK/fs.png" >/dev/null 2>&1
      "$VEXMIRE_BIN" --dev-keys --windowed --start 17 --fixed-step --frames 45 \
        --screenshot 40:"$WORK/win.png" >/dev/null 2>&1
      convert "$WORK/fs.png" -crop 1920x960+0+60 +repage "$WORK/shown.png"
      convert "$WORK/win.png" -filter Triangle -resize 1920x960 "$WORK/scaled.png"
      edge_share() {  # blurred edge pixels per ink pixel of the blue caption on cream
        convert "$1" -crop 690x44+482+128 +repage txt:- | awk -F'[,:() ]+' 'NR > 1 {
          t = $4 / 250; if (t < 0.5) ink++; if (t > 0.15 && t < 0.85) mid++ }
          END { printf "%.3f", mid / ink }'
      }
      shown=$(edge_share "$WORK/shown.png")
      scaled=$(edge_share "$WORK/scaled.png")
      echo "caption edge pixels per ink pixel: shown $shown, window scaled up $scaled"
      less_than "$shown" "$scaled" || fail "text at 1920 x 1080 is no sharper than scaled up"
    fi
    ;;

  window)
    start_game --windowed --start 11
    wait_screen "Main Menu"
    id=$(game_window)
    # The window carries the game's 128 x 128 icon.
    icon=$(xprop -id "$id" _NET_WM_ICON 2>/dev/null | head -c 200 || true)
    case $icon in *"Icon (128 x 128)"*) ;; *) fail "window icon: $icon" ;; esac
    xdotool windowsize "$id" 1600 700
    wait_frame 60
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" = 1600 ] && [ "$HEIGHT" = 700 ] || fail "the window is ${WIDTH}x$HEIGHT"
    grab "$WORK/wide.png" "$id"
    keep "$WORK/wide.png" window-1600x700.png
    # 7/6 scale: a 1400 x 700 picture between 100-pixel bars left and right.
    [ "$(pixel_at "$WORK/wide.png" 50 350)" = "8,8,9" ] || fail "no bar left of the picture"
    [ "$(pixel_at "$WORK/wide.png" 1550 350)" = "8,8,9" ] || fail "no bar right of the picture"
    [ "$(pixel_at "$WORK/wide.png" 102 350)" != "8,8,9" ] || fail "the picture does not start at x 100"
    # QUIT at view pixel (1050, 520), then yes at (450, 450): only the
    # question's yes ends the game.
    click_screen $((X + 100 + 1050 * 7 / 6)) $((Y + 520 * 7 / 6))
    sleep 1
    click_screen $((X + 100 + 450 * 7 / 6)) $((Y + 450 * 7 / 6))
    for ((i = 0; i < 300; ++i)); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game" 2>/dev/null && fail "QUIT and yes in the resized window did not end the game"
    game=
    ;;

  settings)
    # The main menu, full screen (the default): OPTIONS at view (450, 520).
    hold_pointer 960 540
    start_game --start 11
    wait_screen "Main Menu"
    at() { click_screen $((($1) * 8 / 5)) $((60 + ($2) * 8 / 5)); }
    at 450 520
    wait_screen Options
    # Music down twice (3/5), effects down once (4/5), effects muted, then
    # full screen off: the window of 1200 x 600 is centred at (360, 240).
    at 450 250; at 450 250; at 450 350; at 300 350; at 700 500
    hold_pointer $((360 + 600)) $((240 + 560))
    sleep 1
    grab "$WORK/before.png" "$(game_window)"
    stop_game
    file="$XDG_CONFIG_HOME/vexmire/settings.txt"
    [ -f "$file" ] || fail "no settings file"
    grep -qx "music_volume = 0.6" "$file" && grep -qx "effects_volume = 0.8" "$file" &&
      grep -qx "effects_muted = 1" "$file" && grep -qx "full_screen = 0" "$file" ||
      fail "settings file: $(cat "$file")"
    # Again, without --windowed: it starts in the window it was left in.
    start_game --start 17
    wait_screen Options
    sleep 1
    grab "$WORK/after.png" "$(game_window)"
    stop_game
    diff=$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1 || true)
    [ "$diff" -lt 50 ] || fail "the options look different after a restart ($diff pixels)"

    # A damaged file: the defaults and one line naming it.
    printf 'music_volume = loud\n' >"$file"
    "$VEXMIRE_BIN" --windowed --fixed-step --start 17 --frames 3 >"$out" 2>&1
    [ "$(grep -c "Settings file \"$file\" is damaged at line 1; using the default for what it cannot read" "$out")" = 1 ] ||
      fail "damaged file: $(cat "$out")"
    # A config folder that cannot be written never stops the game.
    export XDG_CONFIG_HOME="$WORK/blocked"
    : >"$XDG_CONFIG_HOME"
    "$VEXMIRE_BIN" --windowed --fixed-step --start 17 --frames 40 \
      --script <(printf '20 mouse 300 250\n21 click\n') >"$out" 2>&1 ||
      fail "the game stopped over an unwritable settings folder: $(tail -3 "$out")"
    grep -q "^Settings cannot be saved to " "$out" || fail "no line about the unsaved settings"
    ;;

  focus)
    start_game --windowed --start 1 --profile 1
    wait_for "Frame [0-9]*: screen Level 1"
    id=$(game_window)
    xdotool windowfocus --sync "$id"
    wait_frame 120
    # Spend some money (a shooter and a fighter) so that it would rise.
    xdotool key 1
    wait_for "Frame [0-9]*: key 49 up"
    xdotool key 2
    wait_for "Frame [0-9]*: key 50 up"
    grab "$WORK/playing.png" "$id"
    sleep 2
    grab "$WORK/playing2.png" "$id"
    xmessage -name other "another window" &
    holders+=($!)
    other=
    for ((i = 0; i < 50; ++i)); do
      other=$(xdotool search --classname '^other$' 2>/dev/null | head -1) && [ -n "$other" ] && break
      sleep 0.1
    done
    [ -n "$other" ] || fail "the other window did not show"
    xdotool windowfocus --sync "$other"
    sleep 1
    grab "$WORK/paused.png" "$id"
    sleep 3
    grab "$WORK/later.png" "$id"
    keep "$WORK/paused.png" focus-lost-paused.png
    stop_game
    less_than "$(brightness "$WORK/paused.png")" "$(brightness "$WORK/playing.png")" ||
      fail "no pause menu over the battle"
    # The money text: it rose while playing, and stands still once paused.
    money="170x34+60+475"
    [ "$(region_diff "$WORK/playing.png" "$WORK/playing2.png" "$money")" -gt 20 ] ||
      fail "the money did not rise while playing"
    [ "$(region_diff "$WORK/paused.png" "$WORK/later.png" "$money")" -eq 0 ] ||
      fail "the money rose behind the pause menu"
    ;;
esac
