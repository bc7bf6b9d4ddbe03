# Helpers for the install and package tests (sourced). They install or
# package the already built tree into a scratch folder; nothing is built.
set -euo pipefail
: "${VEXMIRE_BINARY_DIR:?VEXMIRE_BINARY_DIR must name the build tree}"
CMAKE_COMMAND="${CMAKE_COMMAND:-cmake}"
CPACK_COMMAND="${CPACK_COMMAND:-cpack}"
APP_ID=io.github.vexmire.Vexmire
WORK="$(mktemp -d)"
export XDG_STATE_HOME="$WORK/state"  # crash reports stay in the scratch folder
trap 'rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Installs the build tree into the prefix $1 (only component $2 when given).
install_into() {
  local args=(--install "$VEXMIRE_BINARY_DIR" --prefix "$1")
  [ -z "${2:-}" ] || args+=(--component "$2")
  "$CMAKE_COMMAND" "${args[@]}" >/dev/null
}
