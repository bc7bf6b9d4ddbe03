#!/usr/bin/env bash
# Closing the window (mid-screen, or mid-fade between the splashes) and the
# frame limit end the program cleanly; bad options are refused.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

check_run() {  # name expected-frames options...
  local name=$1 expected=$2
  shift 2
  local status=0
  run_game --windowed --fixed-step --log "$WORK/$name.txt" "$@" >/dev/null 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "$name: exit status $status"
  grep -qx "Frames run: $expected" "$WORK/$name.txt" ||
    fail "$name: expected $expected frames, log says $(grep 'Frames run' "$WORK/$name.txt")"
}

echo "30 close" > "$WORK/close.txt"
check_run close-in-splash 31 --script "$WORK/close.txt"
# Splash 1 asks for the fade after 201 frames; close during it.
echo "215 close" > "$WORK/close-fade.txt"
check_run close-in-fade 216 --script "$WORK/close-fade.txt"
check_run frame-limit 25 --frames 25

status=0
"$VEXMIRE_BIN" --frames 0 >"$WORK/bad.txt" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a bad option gave status $status"
grep -q -- "--frames needs" "$WORK/bad.txt" || fail "no message for a bad option"
echo ok
