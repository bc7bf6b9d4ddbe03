#!/usr/bin/env bash
# Every external symbol the engine defines must be exported by name from the
# game executable (the engine's interface is part of the program's ABI).
set -euo pipefail
objs=$(find "$VEXMIRE_BINARY_DIR/engine" -name '*.o' -path '*quorin.dir*')
[[ -n "$objs" ]] || { echo "no engine objects found"; exit 1; }
# Defined, global, non-weak text/data/bss symbols of the engine.
nm --defined-only -g $objs | awk 'NF==3 && $2 ~ /^[TDBR]$/ {print $3}' | sort -u > engine.syms.tmp
nm -D --defined-only "$VEXMIRE_BIN" | awk '{print $3}' | sort -u > exported.syms.tmp
exported=$(cat exported.syms.tmp)
missing=$(comm -23 engine.syms.tmp exported.syms.tmp || true)
rm -f engine.syms.tmp exported.syms.tmp
if [[ -n "$missing" ]]; then
  echo "engine symbols not exported by vexmire:"; echo "$missing" | c++filt; exit 1
fi
# Spot checks of the flat interface under their plain (unmangled) names.
for sym in QNGameStateMgrAdd QNGameStateMgrInit QNGameStateMgrUpdate gQNGameStateCurr \
           gQNGameStateNext QNGetTime QNRandFloat QNFrameRateControllerEnd; do
  grep -qxF "$sym" <<<"$exported" || { echo "missing export: $sym"; exit 1; }
done
echo "engine exports ok"
