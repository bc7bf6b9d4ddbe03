#!/usr/bin/env bash
# The web build in headless Chromium: builds it (scripts/web.sh, incremental),
# serves it on 127.0.0.1, and checks that the first splash and, after a
# click, the main menu look as they do in the desktop game (compared with
# the desktop's own screenshots of the same frames), that the sound starts
# at that click, that a profile made in the browser outlives a reload, and
# that a phone held sideways plays by touch (taps, a drag, a pinch).
# Skipped (exit 77) when emscripten or Chromium is not installed; the test
# command (scripts/test.sh) installs both.
source "$(dirname "${BASH_SOURCE[0]}")/../game/driver_lib.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if ! command -v emcc >/dev/null || ! { command -v chromium >/dev/null || command -v chromium-browser >/dev/null; }; then
  echo "SKIP: the web test needs emscripten and chromium (bash scripts/test.sh installs them)"
  exit 77
fi

web_build="${VEXMIRE_WEB_BUILD_DIR:-${VEXMIRE_BINARY_DIR}-web}"
VEXMIRE_BUILD_DIR="$VEXMIRE_BINARY_DIR" VEXMIRE_WEB_BUILD_DIR="$web_build" \
  timeout 3000 bash "$VEXMIRE_SOURCE_DIR/scripts/web.sh" > "$WORK/build.log" 2>&1 ||
  { tail -30 "$WORK/build.log"; fail "the web build failed"; }
site="$web_build/web"
for f in index.html vexmire.js vexmire.wasm vexmire.data; do
  [ -s "$site/$f" ] || fail "$f missing from $site"
done

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" > "$WORK/http.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$WORK"' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
    2>/dev/null && break
  sleep 0.2
done
url="http://127.0.0.1:$port/index.html"

# The desktop game's pictures of the same moments: the splash, and the main
# menu after a click in the middle of the window.
cat > "$WORK/click.txt" <<'SCRIPT'
100 mouse 600 300
102 click
SCRIPT
run_game --windowed --fixed-step --seed 1 --frames 200 --script "$WORK/click.txt" \
  --screenshot 90:"$WORK/native-splash.png" --screenshot 195:"$WORK/native-menu.png" \
  > /dev/null 2>&1 || fail "the desktop game did not run"

timeout 600 python3 "$here/browser.py" splash "$url?--windowed" "$WORK" || fail "browser run"
cat "$WORK/timing.txt"

# Root-mean-square difference of two pictures, 0 (same) .. 1.
rmse() {
  { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'
}
splash=$(rmse "$WORK/web-splash.png" "$WORK/native-splash.png")
menu=$(rmse "$WORK/web-menu.png" "$WORK/native-menu.png")
apart=$(rmse "$WORK/native-splash.png" "$WORK/native-menu.png")
echo "difference to the desktop: splash $splash, main menu $menu (splash to menu: $apart)"
# The browser draws the same pictures; text is rasterised by another
# library and a moving menu may be a few frames apart, so allow a little.
less_than "$splash" 0.06 || fail "the splash differs from the desktop's ($splash)"
less_than "$menu" 0.08 || fail "the main menu differs from the desktop's ($menu)"
less_than 0.15 "$apart" || fail "the splash and the menu look alike ($apart): the check would prove nothing"

timeout 600 python3 "$here/browser.py" profile "$url?--windowed&--start&12" || fail "profile run"

# A phone held sideways, by touch alone. Keep the pictures with WEB_SHOTS.
timeout 900 python3 "$here/browser.py" touch "$url?--windowed&--fixed-step&--trace-input" "$WORK" ||
  fail "touch run"
[ -z "${WEB_SHOTS:-}" ] || { mkdir -p "$WEB_SHOTS"; cp "$WORK"/touch-*.png "$WEB_SHOTS"/; }
# Share of the battlefield (the canvas above the HUD) that changed.
field_change() {
  convert "$1" -crop 780x280+32+0 +repage "$WORK/fa.png"
  convert "$2" -crop 780x280+32+0 +repage "$WORK/fb.png"
  local n
  n=$({ compare -metric AE -fuzz 8% "$WORK/fa.png" "$WORK/fb.png" null: 2>&1 || true; } | cut -d' ' -f1)
  awk -v n="$n" 'BEGIN { printf "%.2f", n / (780 * 280) }'
}
dragged=$(field_change "$WORK/touch-sent.png" "$WORK/touch-dragged.png")
pinched=$(field_change "$WORK/touch-dragged.png" "$WORK/touch-pinched.png")
echo "battlefield changed: $dragged by the drag, $pinched by the pinch"
less_than 0.3 "$dragged" || fail "the drag did not move the view ($dragged)"
less_than 0.3 "$pinched" || fail "the pinch did not zoom ($pinched)"
echo "ok"
