#!/usr/bin/env bash
# The driver's options: --help anywhere, unknown options named, decimal
# numbers (a leading zero is not octal), requests the run cannot carry out
# refused or failed with a reason, and the log beside console streams that
# stay apart.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

status=0
"$VEXMIRE_BIN" --windowed --help >"$WORK/help.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "--help after another option: status $status"
grep -q "^Usage: vexmire" "$WORK/help.txt" || fail "--help printed no usage"

expect_refusal() {  # expected-text options...
  local want=$1 status=0
  shift
  "$VEXMIRE_BIN" "$@" >"$WORK/refused.txt" 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "$*: status $status"
  grep -q -- "$want" "$WORK/refused.txt" || fail "$*: no '$want' in: $(cat "$WORK/refused.txt")"
}
expect_refusal "unknown option --bogus" --windowed --bogus
expect_refusal "vexmire --help" --bogus
expect_refusal "it is a directory" --script "$WORK"
expect_refusal "screenshot frame 10 is past the last frame" --frames 10 --screenshot 10:"$WORK/x.png"
printf '5 click\n0012 close\n' >"$WORK/late.txt"
expect_refusal "script event at frame 12 is past" --frames 0010 --script "$WORK/late.txt"
expect_refusal "a number of frames" --frames 9999999999999999999999
# A script without end is refused, not read forever.
expect_refusal "script line 1 is longer than 4096 characters" --script /dev/zero

# A screenshot that cannot be written fails the run, with the reason on
# standard error only; the log has both streams; 0030 frames are thirty.
status=0
run_game --windowed --fixed-step --frames 0030 --screenshot 5:"$WORK/no/such/dir/x.png" \
  --log "$WORK/log.txt" >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
[ "$status" -ne 0 ] || fail "an unwritten screenshot ended with status 0"
grep -q "screenshot .*x.png of frame 5 could not be written" "$WORK/err.txt" ||
  fail "no reason on stderr: $(cat "$WORK/err.txt")"
grep -q "could not be written" "$WORK/out.txt" && fail "stderr's report also on stdout"
grep -qx "Frames run: 30" "$WORK/out.txt" || fail "frames: $(grep 'Frames run' "$WORK/out.txt")"
grep -q "could not be written" "$WORK/log.txt" || fail "stderr not in the log"
grep -qx "Frames run: 30" "$WORK/log.txt" || fail "stdout not in the log"
echo ok
