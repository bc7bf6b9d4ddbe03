#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds the game
# incrementally in build/. Safe to run again: nothing is reinstalled or rebuilt
# when nothing changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMIRE_BUILD_DIR:-$root/build}"

"$root/scripts/install-packages.sh" "$root/scripts/packages.txt"

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)"
