# Helpers for the shell tests of the real executable (sourced).
# VEXMIRE_BIN names the game; it runs from the build tree, where Resources/ is.
set -euo pipefail
: "${VEXMIRE_BIN:?VEXMIRE_BIN must name the vexmire executable}"
cd "${VEXMIRE_BINARY_DIR:-$(dirname "$VEXMIRE_BIN")}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# Profiles go to a scratch folder, never the user's documents.
export VEXMIRE_PROFILE_DIR="$WORK/profiles"
# Crash reports too go to the scratch folder.
export XDG_STATE_HOME="$WORK/state"
# Settings too: a test that switches to a window must not leave the next
# run (or the developer's own game) starting in one.
export XDG_CONFIG_HOME="$WORK/config"
export LIBGL_ALWAYS_SOFTWARE=1

# Runs the game with the given options (under Xvfb when no display is set).
run_game() {
  if [ -n "${DISPLAY:-}" ]; then
    "$VEXMIRE_BIN" "$@"
  else
    xvfb-run -a -s "-screen 0 1280x720x24" "$VEXMIRE_BIN" "$@"
  fi
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Mean grey level of a picture, 0 (black) .. 1 (white).
brightness() {
  convert "$1" -colorspace gray -format "%[fx:mean]" info:
}

# Succeeds when $1 < $2 (floats).
less_than() {
  awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'
}
