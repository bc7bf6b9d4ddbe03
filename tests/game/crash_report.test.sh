#!/usr/bin/env bash
# A crash leaves a report by default: the hidden --crash-at option makes the
# real executable write through a null pointer. The report lands in
# $XDG_STATE_HOME/vexmire (else ~/.local/state/vexmire), names the crashing
# function and holds the last console lines; standard error says where; the
# game still dies of its signal; the profile is untouched; ten reports at
# most are kept.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

# A profile to keep safe: made by a short run that opens slot 1.
run_game --headless --profile 1 --start 13 --frames 5 > "$WORK/make.out" 2>&1 ||
  { cat "$WORK/make.out"; fail "the profile run failed"; }
profile="$VEXMIRE_PROFILE_DIR/playerdata1.txt"
[ -s "$profile" ] || fail "no profile made"
before=$(sha256sum < "$profile")

# Twelve older reports: the oldest three go, so that with the new one ten remain.
reports="$XDG_STATE_HOME/vexmire"
mkdir -p "$reports"
for n in $(seq -w 1 12); do echo old > "$reports/crash-20000101-0000$n.txt"; done

status=0
run_game --headless --profile 1 --start 13 --frames 100 --crash-at 30 \
  > "$WORK/crash.out" 2> "$WORK/crash.err" || status=$?
cat "$WORK/crash.err"
[ "$status" -eq 139 ] || fail "exit status $status, not 139 (killed by SIGSEGV)"
report=$(sed -n 's/^Vexmire! crashed; a report is in //p' "$WORK/crash.err")
[ -n "$report" ] || fail "standard error does not say where the report is"
[[ "$report" == "$reports"/crash-*.txt ]] || fail "the report is at $report, not in $reports"
[ -s "$report" ] || fail "no report at $report"
head -1 "$report" | grep -q "crashed: Segmentation fault (signal 11)" || fail "the report does not say what happened"
grep -q "in CrashOnPurpose" "$report" || { cat "$report"; fail "the stack trace does not name the crashing function"; }
grep -q "TestDriverBeforeFrameEnd" "$report" || fail "the stack trace does not reach the caller"
last=$(grep -v '^$' "$WORK/crash.out" | tail -1)
grep -qxF "$last" "$report" || fail "the report lacks the console's last line '$last'"
[ "$(sha256sum < "$profile")" = "$before" ] || fail "the crash changed the profile"
kept=$(find "$reports" -name 'crash-*.txt' | wc -l)
[ "$kept" -eq 10 ] || fail "$kept reports kept, not 10"
[ ! -e "$reports/crash-20000101-000003.txt" ] && [ -e "$reports/crash-20000101-000004.txt" ] ||
  fail "not the oldest reports were removed"

# Without XDG_STATE_HOME the report goes under the home folder.
mkdir -p "$WORK/home"
status=0
env -u XDG_STATE_HOME HOME="$WORK/home" "$VEXMIRE_BIN" --headless --crash-at 3 \
  > /dev/null 2> "$WORK/home.err" || status=$?
[ "$status" -eq 139 ] || fail "exit status $status without XDG_STATE_HOME"
report=$(sed -n 's/^Vexmire! crashed; a report is in //p' "$WORK/home.err")
[[ "$report" == "$WORK/home/.local/state/vexmire/crash-"*.txt && -s "$report" ]] ||
  fail "without XDG_STATE_HOME the report is at '$report'"
echo "ok: $(basename "$report"), the crashing function named, the profile untouched"
