#!/usr/bin/env bash
# The linked GL programs kept between runs: the first run writes them to the
# cache folder; a later run draws from them the very pictures the first one
# drew, without writing the file again; a damaged file (a binary the driver
# refuses, a file cut short) is no failure: the run draws the same pictures
# and writes the file afresh.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

export XDG_CACHE_HOME="$WORK/cache"
cache="$XDG_CACHE_HOME/vexmire/gl-programs.bin"

# The splash's first frame (colour and picture programs) and the player
# select (text too).
shots() {  # name
  run_game --windowed --fixed-step --frames 1 --screenshot 0:"$WORK/$1-splash.png" \
    >"$WORK/$1.out" 2>&1 || fail "$1: the splash run failed: $(tail -3 "$WORK/$1.out")"
  run_game --windowed --fixed-step --start 12 --frames 2 --screenshot 1:"$WORK/$1-select.png" \
    >>"$WORK/$1.out" 2>&1 || fail "$1: the player select run failed: $(tail -3 "$WORK/$1.out")"
}
same_pictures() {  # name name
  local shot diff
  for shot in splash select; do
    diff=$(compare -metric AE "$WORK/$1-$shot.png" "$WORK/$2-$shot.png" null: 2>&1 | cut -d' ' -f1)
    [ "$diff" = 0 ] || fail "$2: the $shot differs from $1's by $diff pixels"
  done
}

# The file is replaced whole when written: a new modification time (to the
# nanosecond) means a rewrite.
written() { stat -c %y "$cache"; }

shots cold
[ -s "$cache" ] || fail "no programs kept after a run"
cp "$cache" "$WORK/kept.bin"
kept=$(written)

shots warm
same_pictures cold warm
[ "$(written)" = "$kept" ] || fail "a run that found every program rewrote the file"

# Damage: every binary's payload with bytes flipped (the keys intact, so the
# driver is handed each one), then the file cut short.
damage_payloads() {
  python3 - "$cache" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
count, = struct.unpack_from("<I", data, 8)
at = 12
for _ in range(count):
    size, = struct.unpack_from("<I", data, at + 28)
    for i in range(at + 32 + size // 3, at + 32 + size // 3 + 16):
        data[i] ^= 0x5A
    at += 32 + size
open(sys.argv[1], "wb").write(data)
PY
}
cut_short() { truncate -s "$(($(stat -c %s "$cache") / 2))" "$cache"; }

for damage in damage_payloads cut_short; do
  cp "$WORK/kept.bin" "$cache"
  $damage
  damaged=$(written)
  shots "$damage"
  same_pictures cold "$damage"
  healed=$(written)
  [ "$healed" != "$damaged" ] || fail "$damage: the file was not written afresh"
  # Healed: the next run finds every program and leaves the file alone.
  shots "$damage-after"
  same_pictures cold "$damage-after"
  [ "$(written)" = "$healed" ] || fail "$damage: still rewritten a run later"
done
echo ok
