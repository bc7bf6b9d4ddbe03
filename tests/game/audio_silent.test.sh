#!/usr/bin/env bash
# Without any sound output the game says so once and plays on silently.
# OpenAL is pointed at a driver that does not exist, which is what a machine
# without a sound card looks like to it.
set -euo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
ALSOFT_DRIVERS=no-such-driver timeout 120 "$VEXMIRE_BIN" --windowed --fixed-step --frames 120 \
  >"$out" 2>&1 || status=$?
line="No sound device could be opened: playing on without sound."
count=$(grep -cxF "$line" "$out" || true)
if [[ $status -ne 0 || $count -ne 1 ]]; then
  echo "exit status $status, notice printed $count times; output:"; cat "$out"; exit 1
fi
if grep -q -e "Audio error" -e "ALSA lib" "$out"; then
  echo "unexpected sound errors:"; cat "$out"; exit 1
fi
echo "silent output ok"
