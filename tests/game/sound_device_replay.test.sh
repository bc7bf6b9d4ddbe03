#!/usr/bin/env bash
# The same battle replayed with a sound device and without one goes the same
# way: identical console output (but for the notice that there is no sound)
# and identical screenshots while the cottage shakes from the kids' hits.
# OpenAL's "null" driver is a device that plays to nowhere; a driver that
# does not exist is a machine without a sound card.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

# Shooters sent into the first kids (hit sounds with their random takes and
# pitches), then three hits on the grannies' base by the developer key.
{
  for f in 300 600 900; do echo "$f key 49 down"; echo "$((f + 1)) key 49 up"; done
  for f in 1000 1040 1080; do echo "$f key 188 down"; echo "$((f + 1)) key 188 up"; done
} > "$WORK/script.txt"
shots=(1006 1046 1090)
for run in device none; do
  driver=null
  [ "$run" = none ] && driver=no-such-driver
  args=()
  for s in "${shots[@]}"; do args+=(--screenshot "$s:$WORK/$run-$s.png"); done
  VEXMIRE_PROFILE_DIR="$WORK/profiles-$run" ALSOFT_DRIVERS=$driver \
    run_game --windowed --dev-keys --draw-only-screenshots --fixed-step --seed 7 --profile 1 --start 1 \
    --frames 1120 --script "$WORK/script.txt" --log "$WORK/$run.txt" "${args[@]}" \
    >/dev/null 2>&1 || fail "run $run failed"
done
notice="No sound device could be opened: playing on without sound."
if grep -qxF "$notice" "$WORK/device.txt"; then
  echo "OpenAL's null driver is not available here"; exit 77
fi
grep -qxF "$notice" "$WORK/none.txt" || fail "the run without a driver found a sound device"
grep -vxF "$notice" "$WORK/none.txt" > "$WORK/none-quiet.txt" || true
cmp "$WORK/device.txt" "$WORK/none-quiet.txt" || fail "console output differs"
[ "$(grep -c '^Grandmas Hit!' "$WORK/device.txt")" -eq 3 ] || fail "the base was not hit three times"
for s in "${shots[@]}"; do
  [ -s "$WORK/device-$s.png" ] || fail "no screenshot of frame $s"
  cmp -s "$WORK/device-$s.png" "$WORK/none-$s.png" || fail "screenshot of frame $s differs"
done
echo ok
