#!/usr/bin/env bash
# The 4D math types are part of the engine interface: their members must stay
# real out-of-line functions exported by name from the game, and the flat
# math functions keep their plain C names.
set -euo pipefail
exported=$(nm -D --defined-only "$VEXMIRE_BIN" | awk '{print $3}' | c++filt)
for sym in 'Vector4::Vector4()' 'Vector4::Normalize()' 'Vector4::Cross(Vector4 const&) const' \
           'Point4::operator-(Point4 const&) const' 'Matrix4::Matrix4()' \
           'Matrix4::operator*(Matrix4 const&) const' 'Matrix4::operator*(Point4 const&) const' \
           'Matrix4::operator*=(Matrix4 const&)' 'Matrix4::Identity()' \
           'Matrix4LookAt(Matrix4&, Point4 const&, Point4 const&, Vector4 const&)' \
           'Matrix4Orthographic(Matrix4&, float, float, float, float)' \
           QNVec2Add QNMtx33Concat QNMtx33RotDeg QNCalcDistPointToCircle \
           QNAnimatedPointToStaticCircle QNNextPowOf2; do
  grep -qxF "$sym" <<<"$exported" || { echo "missing export: $sym"; exit 1; }
done
echo "math exports ok"
