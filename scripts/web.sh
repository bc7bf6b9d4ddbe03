#!/usr/bin/env bash
# The browser version of Vexmire!.
#   bash scripts/web.sh          installs the web toolchain (emscripten,
#                                libstb-dev...) when missing, runs the native
#                                art and sound generators, and builds the
#                                site into build-web/web/ (index.html,
#                                boot.js, logo.png, vexmire.js, vexmire.wasm,
#                                vexmire.data and .json, vexmire-later.data
#                                and .json, and .gz/.br copies)
#   bash scripts/web.sh serve [PORT]
#                                serves that folder on http://127.0.0.1:PORT/
#                                (8000 unless given), sending the .br or .gz
#                                copy of a file when the browser takes it
# VEXMIRE_BUILD_DIR (native, default build/) and VEXMIRE_WEB_BUILD_DIR
# (default build-web/) choose the build trees.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMIRE_BUILD_DIR:-$root/build}"
web_build="${VEXMIRE_WEB_BUILD_DIR:-$root/build-web}"
site="$web_build/web"

if [[ "${1:-}" == "serve" ]]; then
  port="${2:-8000}"
  if [[ ! -f "$site/index.html" ]]; then
    echo "No web build in $site: run bash scripts/web.sh first." >&2
    exit 1
  fi
  echo "Vexmire! on http://127.0.0.1:$port/ (Ctrl+C stops it)"
  exec python3 "$root/scripts/serve.py" "$site" "$port"
fi

"$root/scripts/install-packages.sh" "$root/scripts/packages.txt" "$root/scripts/web-packages.txt"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The generators are native tools: only their outputs are built here.
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
fi
cmake --build "$build" -j "$(nproc)" --target vexmire_resources vexmire_icons

# emcc's JavaScript optimiser needs Debian's acorn.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
if [[ ! -f "$web_build/build.ninja" ]]; then
  emcmake cmake -S "$root" -B "$web_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DVEXMIRE_BUILD_TESTS=OFF -DVEXMIRE_BUILD_BENCH=OFF \
    -DVEXMIRE_NATIVE_RESOURCES="$build/Resources" "${launcher[@]}"
fi
cmake --build "$web_build" -j "$(nproc)" --target vexmire
echo "The web build is in $site (bash scripts/web.sh serve to try it)."
