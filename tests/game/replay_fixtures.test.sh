#!/usr/bin/env bash
# The recorded sessions of tests/fixtures/replays/ (real play through X,
# kept with what the game did then) replay the same with this build: the
# same console lines, the same profile and settings files byte for byte and
# the same pictures pixel for pixel. A difference names the session, the
# file and where it starts (the first console line that differs, the
# number of pixels that differ and the box around them). The replays'
# outputs stay in test-work/replay_fixtures/ of the build tree.
#
# The pictures are drawn by Mesa's software renderer on an Xvfb display of
# the test's own (24-bit), as when they were recorded. After a deliberate
# change of the game, record them again: tests/fixtures/replays/README.md.
set -euo pipefail
if [ -z "${VEXMIRE_OWN_DISPLAY:-}" ]; then
  exec env VEXMIRE_OWN_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"
fixtures="${VEXMIRE_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}/tests/fixtures/replays"
source "$fixtures/replay_lib.sh"

keep="$PWD/test-work/replay_fixtures"
rm -rf "$keep"
mkdir -p "$keep"

sessions=0
failed=()
for dir in "$fixtures"/*/; do
  dir=${dir%/}
  [ -f "$dir/session.script" ] || continue
  name=$(basename "$dir")
  sessions=$((sessions + 1))
  for f in options shots expected/console.txt; do
    [ -f "$dir/$f" ] || fail "$name: the fixture has no $f"
  done
  while read -r frame shot; do
    [ -f "$dir/expected/$shot.png" ] || fail "$name: no expected picture $shot.png of frame $frame"
  done < "$dir/shots"
  replay_session "$dir" "$keep/$name" || true
  if report=$(compare_replay "$dir/expected" "$keep/$name" "$name"); then
    echo "$name: the same ($(tail -1 "$keep/$name/console.txt"), $(wc -l < "$dir/shots") pictures)"
  else
    echo "$report" >&2
    failed+=("$name")
  fi
done
[ "$sessions" -gt 0 ] || fail "no recorded sessions in $fixtures"
if [ ${#failed[@]} -gt 0 ]; then
  fail "${#failed[@]} of $sessions sessions replay differently: ${failed[*]} (outputs in $keep)"
fi
echo ok
