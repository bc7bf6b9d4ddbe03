#!/usr/bin/env bash
# The web build in headless Chromium: builds it (scripts/web.sh, incremental),
# runs the driver's option table in it (node), serves it on 127.0.0.1 as
# scripts/serve.py does (compressed copies with their Content-Encoding), and
# checks that, started with options in its address (--seed 7), the first
# splash and, after a click, the main menu look as they do in the desktop
# game (compared with the desktop's own screenshots of the same frames), that
# the sound starts at that click, that QUIT and YES show the end page whose
# button starts again, that a profile made in the browser outlives a reload,
# that the loading page shows the logo and a filling bar until the first
# frame, and that a battle asked for before the later files have come waits
# on the loading picture and then plays, that a damaged first data file, a
# missing and a truncated later one each show a message whose "Try again"
# goes on once the file is whole, and that a phone held sideways plays by
# touch (taps, a drag, a pinch).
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

# The driver's option table in the browser's 32-bit world first (emcc's
# JavaScript optimiser needs Debian's acorn, as in scripts/web.sh).
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cmake --build "$web_build" --target driver_options_check > "$WORK/check-build.log" 2>&1 ||
  { tail -30 "$WORK/check-build.log"; fail "the option check did not build"; }
node "$web_build/driver_options_check.js" || fail "the driver's options differ in the browser build"
for f in index.html boot.js logo.png vexmire.js vexmire.wasm vexmire.data vexmire.json \
  vexmire-later.data vexmire-later.json \
  vexmire.wasm.gz vexmire.wasm.br vexmire.data.gz; do
  [ -s "$site/$f" ] || fail "$f missing from $site"
done

servers=()
trap 'kill "${servers[@]}" 2>/dev/null || true; wait "${servers[@]}" 2>/dev/null || true; rm -rf "$WORK"' EXIT
# Serves a folder on a free port of 127.0.0.1 (set in $port) once it answers.
serve_site() {  # folder log
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 "$VEXMIRE_SOURCE_DIR/scripts/serve.py" "$1" "$port" > "$2" 2>&1 &
  servers+=($!)
  for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
      2>/dev/null && return 0
    sleep 0.2
  done
}
serve_site "$site" "$WORK/http.log"
url="http://127.0.0.1:$port/index.html"

# A browser that takes brotli gets the .br copy, one that takes only gzip
# the .gz copy, any other the file itself, each as what it is.
encoding() {
  python3 - "$1" "$2" <<'PY'
import sys, urllib.request
r = urllib.request.urlopen(urllib.request.Request(sys.argv[1], headers={"Accept-Encoding": sys.argv[2]}))
body = r.read()
print(r.headers.get("Content-Encoding", "none"), r.headers.get("Content-Type"), len(body))
PY
}
read -r enc type size <<< "$(encoding "http://127.0.0.1:$port/vexmire.wasm" "gzip, br")"
[ "$enc $type $size" = "br application/wasm $(stat -c %s "$site/vexmire.wasm.br")" ] ||
  fail "vexmire.wasm for a brotli browser came as: $enc $type $size"
read -r enc type size <<< "$(encoding "http://127.0.0.1:$port/vexmire.js" "gzip")"
[ "$enc $size" = "gzip $(stat -c %s "$site/vexmire.js.gz")" ] || fail "vexmire.js for gzip came as: $enc $size"
read -r enc type size <<< "$(encoding "http://127.0.0.1:$port/vexmire.data" "identity")"
[ "$enc $size" = "none $(stat -c %s "$site/vexmire.data")" ] || fail "plain vexmire.data came as: $enc $size"

# The desktop game's pictures of the same moments (seed 7): the splash, and
# the main menu after a click in the middle of the window.
cat > "$WORK/click.txt" <<'SCRIPT'
100 mouse 600 300
102 click
SCRIPT
run_game --windowed --fixed-step --seed 7 --frames 200 --script "$WORK/click.txt" \
  --screenshot 90:"$WORK/native-splash.png" --screenshot 195:"$WORK/native-menu.png" \
  > /dev/null 2>&1 || fail "the desktop game did not run"

# The README's own address: options given in it reach the game (--seed 7
# as on the desktop, whose pictures it is compared with).
timeout 600 python3 "$here/browser.py" splash "$url?--windowed&--seed&7" "$WORK" || fail "browser run"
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
# After QUIT and YES the page shows its end page, and its button brings the
# game back to its first splash.
again=$(rmse "$WORK/web-again.png" "$WORK/native-splash.png")
less_than "$again" 0.06 || fail "after the end page's button, not the splash ($again)"
code=$(python3 -c "import urllib.request; print(urllib.request.urlopen('$url'.replace('index.html', 'favicon.png')).status)")
[ "$code" = 200 ] || fail "favicon.png: HTTP $code"
grep -q 'rel="icon"' "$site/index.html" || fail "the page names no icon"
for f in LICENSE THIRD_PARTY.md ComicNeue-OFL.txt; do
  [ -s "$site/$f" ] || fail "the site does not carry $f"
done

timeout 600 python3 "$here/browser.py" profile "$url?--windowed&--start&12" || fail "profile run"

timeout 600 python3 "$here/browser.py" loading "$url?--windowed" "$WORK" || fail "loading page run"

# From the level select, key 1 asks for a battle while the later files are
# held back: the loading picture shows, then the battle with its pictures.
timeout 600 python3 "$here/browser.py" battle "$url?--windowed&--profile&1&--start&13" "$WORK" ||
  fail "battle run"
mean() { convert "$1" -colorspace Gray -format "%[fx:mean]" info:; }
waiting=$(mean "$WORK/web-waiting.png")
battle=$(mean "$WORK/web-battle.png")
echo "mean brightness: loading picture $waiting, battle $battle"
less_than "$waiting" 0.1 || fail "the loading picture is not the dark waiting picture ($waiting)"
less_than 0.3 "$battle" || fail "the battle after the wait shows no pictures ($battle)"

# Downloads that fail: a copy of the site whose data files the run breaks
# and mends (links to the rest; no compressed copies of the data, so the
# server sends what lies there).
broken="$WORK/broken-site"
mkdir -p "$broken"
for f in "$site"/*; do
  case "$(basename "$f")" in vexmire.data* | vexmire-later.*) ;; *) ln -s "$f" "$broken/" ;; esac
done
serve_site "$broken" "$WORK/http-broken.log"
timeout 600 python3 "$here/browser.py" failure \
  "http://127.0.0.1:$port/index.html?--windowed&--profile&1&--start&13&--trace-input" \
  "$site" "$broken" "$WORK" || fail "failed download run"
[ -z "${WEB_SHOTS:-}" ] || { mkdir -p "$WEB_SHOTS"; cp "$WORK"/failed-*.png "$WEB_SHOTS"/; }
battle=$(mean "$WORK/failed-battle.png")
less_than 0.3 "$battle" || fail "the battle after Try again shows no pictures ($battle)"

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
