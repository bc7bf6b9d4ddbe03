#!/usr/bin/env bash
# Set up, build and start Vexmire! (the game looks for Resources/ in its
# working directory, which is the build folder).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="${VEXMIRE_BUILD_DIR:-$root/build}"
cd "$build"
exec ./vexmire "$@"
