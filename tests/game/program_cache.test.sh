#!/usr/bin/env bash
# The linked GL programs kept between runs: the first run writes them to the
# cache folder; a later run draws from them the very pictures the first one
# drew, without writing the file again; a damaged file (a binary the driver
# refuses, a file cut short) is no failure: the run draws the same pictures
# and writes the file afresh, with one line saying why it threw the old one
# away. A cache folder without room (a full disk, a folder that cannot be
# written) turns the caches off for the run, with one line, and the game
# starts.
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

# The lines saying the file was thrown away, in a run's output.
discards() {  # output
  grep -c "^Program cache \"$cache\" discarded: " "$1" || true
}

shots cold
[ -s "$cache" ] || fail "no programs kept after a run"
cp "$cache" "$WORK/kept.bin"
kept=$(written)

shots warm
same_pictures cold warm
[ "$(written)" = "$kept" ] || fail "a run that found every program rewrote the file"
[ "$(discards "$WORK/cold.out")$(discards "$WORK/warm.out")" = 00 ] ||
  fail "a discard reported without damage: $(grep -h 'Program cache' "$WORK"/{cold,warm}.out)"

# Damage to the file: header: magic or count; in every entry: the driver
# key, the size, the payload (bytes flipped, keys intact, so the check
# catches it), the payload with its check made to match (so the driver is
# handed it); or the file cut short.
damage() {  # how
  python3 - "$cache" "$1" <<'PY'
import struct, sys
path, how = sys.argv[1], sys.argv[2]
data = bytearray(open(path, "rb").read())
FNV_BASIS, FNV_PRIME = 14695981039346656037, 1099511628211
def fnv1a(raw):
    h = FNV_BASIS
    for b in raw:
        h = ((h ^ b) * FNV_PRIME) & 0xFFFFFFFFFFFFFFFF
    return h
if how == "magic":
    data[0:8] = b"NOTPROGS"
elif how == "count":
    struct.pack_into("<I", data, 8, 1000)
elif how == "cut_short":
    data = data[:len(data) // 2]
else:
    count, = struct.unpack_from("<I", data, 8)
    at = 12
    for _ in range(count):
        size, = struct.unpack_from("<I", data, at + 28)
        payload = at + 32
        if how == "driver":
            data[at] ^= 0x5A
        elif how == "size":
            struct.pack_into("<I", data, at + 28, 0)
            break  # the entries after it cannot be found
        else:
            for i in range(payload + size // 3, payload + size // 3 + 16):
                data[i] ^= 0x5A
            if how == "refused":
                struct.pack_into("<Q", data, at + 16, fnv1a(data[payload:payload + size]))
        at += 32 + size
open(path, "wb").write(data)
PY
}

# Each damage, one run each: one line naming the file and why.
while read -r how why; do
  cp "$WORK/kept.bin" "$cache"
  damage "$how"
  run_game --windowed --fixed-step --frames 1 >"$WORK/$how.out" 2>&1 ||
    fail "$how: the run failed: $(tail -3 "$WORK/$how.out")"
  [ "$(discards "$WORK/$how.out")" = 1 ] ||
    fail "$how: not one discard line: $(grep 'Program cache' "$WORK/$how.out")"
  grep -q "discarded: $why; its programs are linked again$" "$WORK/$how.out" ||
    fail "$how: the line does not say '$why': $(grep 'Program cache' "$WORK/$how.out")"
done <<'CASES'
magic it is not a program cache
count its count of programs is damaged
driver its programs are another graphics driver's
size the size of a program in it is damaged
payload a program in it is damaged
refused the graphics driver refused a program in it
cut_short it is cut short
CASES

# Two of them drawn: the same pictures, the file healed.
for how in payload cut_short; do
  cp "$WORK/kept.bin" "$cache"
  damage "$how"
  damaged=$(written)
  shots "$how"
  same_pictures cold "$how"
  healed=$(written)
  [ "$healed" != "$damaged" ] || fail "$how: the file was not written afresh"
  # Healed: the next run finds every program and leaves the file alone.
  shots "$how-after"
  same_pictures cold "$how-after"
  [ "$(written)" = "$healed" ] || fail "$how: still rewritten a run later"
  [ "$(discards "$WORK/$how-after.out")" = 0 ] || fail "$how: a discard reported a run later"
done

# --- A cache folder without room ---------------------------------------------
# The run starts and says once that the caches are off; nothing is written.
no_room() {  # name folder reason [command prefix...]
  local name=$1 folder=$2 reason=$3 status=0
  shift 3
  XDG_CACHE_HOME="$folder" "$@" "$VEXMIRE_BIN" --windowed --fixed-step --frames 3 \
    >"$WORK/$name.out" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "$name: status $status: $(grep -v ALSA "$WORK/$name.out" | tail -3)"
  local lines
  lines=$(grep -c "^Cache folder \"$folder\" $reason.*; the graphics caches are off for this run$" \
    "$WORK/$name.out" || true)
  [ "$lines" = 1 ] || fail "$name: $lines lines say so: $(head -3 "$WORK/$name.out")"
  [ -z "$(find "$folder" -name gl-programs.bin -o -name 'mesa_shader_cache*')" ] ||
    fail "$name: a cache was written: $(find "$folder")"
}
with_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x720x24" "$@"; fi
}

# A folder that cannot be written (root writes anyway: it runs without that
# power here).
mkdir -p "$WORK/locked"
chmod 555 "$WORK/locked"
as_player=()
[ "$(id -u)" -ne 0 ] || as_player=(setpriv --bounding-set=-dac_override,-dac_read_search)
if [ "$(id -u)" -ne 0 ] || command -v setpriv >/dev/null; then
  no_room locked "$WORK/locked" "cannot be written" with_display "${as_player[@]}"
else
  echo "skipped the unwritable folder: root without setpriv"
fi

# A full disk: a small tmpfs, filled, in a mount namespace of its own (where
# mounting is allowed; without, the driver dies of SIGBUS on the first try).
full="$WORK/full"
mkdir -p "$full"
if unshare -m true 2>/dev/null; then
  export -f no_room with_display fail
  export WORK VEXMIRE_BIN
  unshare -m bash -c '
    set -euo pipefail
    mount -t tmpfs -o size=1m tmpfs "$1"
    dd if=/dev/zero of="$1/fill" bs=4k 2>/dev/null || true
    no_room full "$1" "is full"
  ' _ "$full"
else
  echo "skipped the full disk: mounting is not allowed here"
fi
echo ok
