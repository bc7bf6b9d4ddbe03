#!/usr/bin/env bash
# Without a display the game must stop at once with a message that says how
# to run it, not with a late graphics error.
set -uo pipefail
start=$(date +%s)
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=wayland timeout 60 "$VEXMIRE_BIN" 2>&1 </dev/null)
rc=$?
elapsed=$(( $(date +%s) - start ))
echo "$out"
[[ $rc -eq 1 ]] || { echo "expected exit code 1, got $rc"; exit 1; }
grep -q "no display" <<<"$out" || { echo "no explanation of the missing display"; exit 1; }
grep -q "xvfb-run" <<<"$out" || { echo "the message does not say how to run it"; exit 1; }
if grep -qi "glew\|CHECK_GL_ERROR\|Segmentation" <<<"$out"; then
  echo "failed late, in the graphics layer"; exit 1
fi
[[ $elapsed -lt 30 ]] || { echo "took ${elapsed}s to give up"; exit 1; }
echo "no-display start-up ok"
