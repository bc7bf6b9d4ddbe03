#!/usr/bin/env bash
# What sits under the names of the player's files need not be a small file:
# a FIFO (settings, program cache, a profile slot), a link to /dev/zero or a
# huge sparse settings file must neither hang the game nor be read, each
# with one line naming it. Temporary files that killed settings writes left
# go at the next start. A tool's run with no profile open saves and says
# nothing. Every run is under `timeout`: a hang fails, it never blocks.
# One X server for all the drawn runs.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "${BASH_SOURCE[0]}"
fi
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

export XDG_CACHE_HOME="$WORK/cache"
settings="$XDG_CONFIG_HOME/vexmire/settings.txt"
cache="$XDG_CACHE_HOME/vexmire/gl-programs.bin"
mkdir -p "$XDG_CONFIG_HOME/vexmire" "$XDG_CACHE_HOME/vexmire" "$VEXMIRE_PROFILE_DIR"

play() {  # name options...: a short drawn run that must end by itself
  local name=$1 status=0
  shift
  timeout -k 10 120 "$VEXMIRE_BIN" --windowed --fixed-step "$@" >"$WORK/$name.out" 2>&1 || status=$?
  [ "$status" -ne 124 ] && [ "$status" -ne 137 ] || fail "$name: the game hung: $(tail -3 "$WORK/$name.out")"
  [ "$status" -eq 0 ] || fail "$name: status $status: $(tail -3 "$WORK/$name.out")"
}
said_once() {  # name line
  [ "$(grep -cF -- "$2" "$WORK/$1.out")" = 1 ] || fail "$1: not once \"$2\" in: $(cat "$WORK/$1.out")"
}
# --- The settings file ------------------------------------------------------
mkfifo "$settings"
play settings-fifo --start 17 --frames 3
said_once settings-fifo "Settings file \"$settings\" cannot be read (it is not a regular file); using the default settings"

rm -f "$settings"
ln -s /dev/zero "$settings"
play settings-zero --start 17 --frames 3
said_once settings-zero "Settings file \"$settings\" cannot be read (it is not a regular file); using the default settings"

rm -f "$settings"
printf 'music_volume = 0.4\n' >"$settings"
truncate -s 198M "$settings"
play settings-huge --start 17 --frames 3
said_once settings-huge "Settings file \"$settings\" cannot be read (it is larger than 64 KB); using the default settings"

# --- What killed settings writes left -----------------------------------------
rm -f "$settings"
printf '# Vexmire! settings, written by the game.\nmusic_volume = 0.6\n' >"$settings"
printf '# Vexmire! settings, wri' >"$settings.saving-k1Ll3d"
: >"$settings.saving-000000"
printf '# Vexmire! settings, written by the game.\nmusic_vo' >"$settings.Xq7Zp2"  # an older game's
printf 'my own notes\n' >"$settings.notes1"
play settings-leftovers --start 17 --frames 3
left=$(cd "$XDG_CONFIG_HOME/vexmire" && ls -A | sort | tr '\n' ' ')
[ "$left" = "settings.txt settings.txt.notes1 " ] || fail "left in the settings folder: $left"
grep -qx "music_volume = 0.6" "$settings" || fail "the settings changed: $(cat "$settings")"

# --- The program cache ----------------------------------------------------------
rm -f "$cache"
mkfifo "$cache"
play cache-fifo --start 12 --frames 2
said_once cache-fifo "Program cache \"$cache\" discarded: it is not a regular file"
# A FIFO where the cache is written first is replaced, not waited on.
rm -f "$cache"
mkfifo "$cache.new"
play cache-write-fifo --start 12 --frames 2
[ -f "$cache" ] && [ ! -p "$cache.new" ] || fail "the cache was not written past a FIFO: $(ls -l "$XDG_CACHE_HOME/vexmire")"

# --- A profile slot -------------------------------------------------------------
mkfifo "$VEXMIRE_PROFILE_DIR/playerdata2.txt"
play select-fifo --start 12 --frames 3
# Choosing that slot reports it and stops, as a folder in its place does.
status=0
timeout -k 10 120 "$VEXMIRE_BIN" --windowed --fixed-step --start 12 --frames 60 \
  --script <(printf '5 key 50 down\n7 key 50 up\n') >"$WORK/choose-fifo.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "choosing the FIFO's slot: status $status: $(tail -3 "$WORK/choose-fifo.out")"
said_once choose-fifo "GG player save can't be opened"
said_once choose-fifo "playerdata2.txt: it is not a regular file"
rm -f "$VEXMIRE_PROFILE_DIR/playerdata2.txt"

# --- A tool's run without a profile ------------------------------------------
timeout -k 10 300 "$VEXMIRE_BIN" --headless --seed 7 --start 1 --autoplay balanced --frames 100000 \
  >"$WORK/noprofile.out" 2>&1 || fail "autoplay without a profile: status $?"
grep -q "^Autoplay result: .* outcome=victory " "$WORK/noprofile.out" ||
  fail "level 1 not won: $(grep "^Autoplay result" "$WORK/noprofile.out")"
! grep -qiE "can't be opened|cannot be saved|No such file" "$WORK/noprofile.out" ||
  fail "a run with no profile spoke of saving: $(grep -iE "opened|saved|No such" "$WORK/noprofile.out")"
[ -z "$(ls -A "$VEXMIRE_PROFILE_DIR")" ] || fail "a run with no profile wrote $(ls -A "$VEXMIRE_PROFILE_DIR")"
echo "special files ok"
