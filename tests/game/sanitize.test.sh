#!/usr/bin/env bash
# In a build with VEXMIRE_SANITIZE=ON: a run through the splash, the fade,
# the main menu and the quit state, and a run closed mid-fade, end without
# any AddressSanitizer, UBSan or leak report. Other builds skip it.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

if ! ldd "$VEXMIRE_BIN" 2>/dev/null | grep libasan >/dev/null; then
  echo "skipped: not a sanitizer build (configure with -DVEXMIRE_SANITIZE=ON)"
  exit 0
fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=66"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=67"
export LSAN_OPTIONS="suppressions=${VEXMIRE_SOURCE_DIR:-$(dirname "${BASH_SOURCE[0]}")/../..}/tests/lsan.supp:print_suppressions=0"

cat > "$WORK/menu.txt" <<'SCRIPT'
270 key 27 down
271 key 27 up
299 mouse 1050 520
300 click
309 mouse 450 450
310 click
SCRIPT
echo "215 close" > "$WORK/fade.txt"
for script in menu fade; do
  status=0
  run_game --windowed --fixed-step --frames 400 --script "$WORK/$script.txt" \
    >"$WORK/$script.out" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$WORK/$script.out"; then
    grep -v '^ALSA' "$WORK/$script.out" | tail -40 >&2
    fail "$script run: status $status"
  fi
done
echo ok
