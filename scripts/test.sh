#!/usr/bin/env bash
# Set up, build and run the whole test suite under a virtual X display with
# Mesa's software OpenGL. Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
# The browser test builds the web version and loads it in Chromium.
"$root/scripts/install-packages.sh" "$root/scripts/web-packages.txt"
build="${VEXMIRE_BUILD_DIR:-$root/build}"
cd "$build"
export LIBGL_ALWAYS_SOFTWARE=1
# No sound card is needed: the audio falls back to a silent device.
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --output-on-failure -j "$(nproc)" "$@"
