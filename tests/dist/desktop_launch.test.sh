#!/usr/bin/env bash
# The installed desktop entry starts the game from a clean environment
# (env -i: no PATH) with gio launch, as a desktop menu would, for a prefix
# that is not on any PATH; the game reaches its main menu, taken with real
# keys (xdotool) and a screenshot of the screen.
source "$(dirname "${BASH_SOURCE[0]}")/dist_lib.sh"
for tool in gio xdotool import xvfb-run; do
  command -v "$tool" >/dev/null || fail "$tool is missing (bash scripts/test.sh installs it)"
done
P="$WORK/prefix outside PATH"
install_into "$P"
entry="$P/share/applications/$APP_ID.desktop"
grep "^Exec=" "$entry"
mkdir -p "$WORK/home"

cat > "$WORK/launch.sh" <<'INNER'
set -euo pipefail
entry=$1 work=$2 prefix=$3
# The menu's way: nothing but the display (with its X authority) and a
# home folder: no PATH.
env -i DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$work/home" gio launch "$entry" > "$work/gio.log" 2>&1 ||
  { cat "$work/gio.log"; echo "gio launch failed"; exit 1; }
pid=
for _ in $(seq 100); do
  pid=$(pgrep -xf "$prefix/bin/vexmire" || true)
  [ -n "$pid" ] && xdotool search --pid "$pid" >/dev/null 2>&1 && break
  sleep 0.2
done
[ -n "$pid" ] || { echo "the game did not start"; exit 1; }
sleep 2
import -window root "$work/splash.png"
# Space skips the splash screens to the main menu.
for _ in 1 2 3; do
  xdotool key space
  sleep 1.5
done
sleep 2
import -window root "$work/menu.png"
kill "$pid"
INNER
status=0
xvfb-run -a -s "-screen 0 1280x720x24" bash "$WORK/launch.sh" "$entry" "$WORK" "$P" || status=$?
[ "$status" -eq 0 ] || fail "the launch did not go through (status $status)"

mean=$(convert "$WORK/menu.png" -colorspace gray -format "%[fx:mean]" info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.2) }' || fail "the screen is dark (mean $mean): no main menu"
diff=$({ compare -metric RMSE "$WORK/splash.png" "$WORK/menu.png" null: 2>&1 || true; } |
       sed 's/.*(\(.*\))/\1/')
awk -v d="$diff" 'BEGIN { exit !(d > 0.05) }' || fail "still the splash (difference $diff)"
[ -n "${VEXMIRE_SHOT_DIR:-}" ] && cp "$WORK/menu.png" "$VEXMIRE_SHOT_DIR/desktop-launch-menu.png"
echo "ok: gio launch from env -i reached the main menu (brightness $mean)"
