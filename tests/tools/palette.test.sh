#!/usr/bin/env bash
# artgen's "palette" pictures: written by running pngquant on the full-colour
# picture. The result is an indexed PNG that matches the full-colour one to
# the eye and leaves no temporary file behind; without pngquant artgen fails,
# says which program is missing, and leaves no half-made file.
set -euo pipefail
: "${ARTGEN:?ARTGEN must name the artgen executable}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The grass drawing, small, once in 256 colours and once in full colour.
cat >"$work/manifest.txt" <<'LIST'
quant.png 1 1 240 240 Grass.png palette
full.png  1 1 240 240 Grass.png
LIST

out="$work/with"
"$ARTGEN" --manifest "$work/manifest.txt" --out "$out" --jobs 2 ||
  fail "artgen ended with status $?"
[ "$(identify -format '%[type]' "$out/quant.png")" = "Palette" ] ||
  fail "quant.png is not an indexed PNG: $(identify "$out/quant.png")"
[ "$(identify -format '%wx%h' "$out/quant.png")" = "240x240" ] || fail "quant.png is not 240x240"
# Small grass is busier than the full-size picture (RMSE about 0.002), so it
# errs a little more; 16 colours or a wrong picture err far more.
rmse=$(compare -metric RMSE "$out/full.png" "$out/quant.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/') || true
awk -v e="$rmse" 'BEGIN { exit !(e != "" && e + 0 < 0.01) }' ||
  fail "quant.png differs from the full-colour picture (RMSE $rmse)"
leftovers=$(find "$out" -name '*.tmp')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

# No pngquant on PATH: a clear failure, and no quant.png at all.
out="$work/without"
mkdir "$work/empty-path"
if said=$(PATH="$work/empty-path" "$ARTGEN" --manifest "$work/manifest.txt" --out "$out" --jobs 2 2>&1); then
  fail "artgen succeeded without pngquant: $said"
fi
echo "$said"
grep -q "pngquant" <<<"$said" || fail "the failure does not name pngquant: $said"
[ ! -e "$out/quant.png" ] || fail "quant.png was written without pngquant"
[ -s "$out/full.png" ] || fail "the full-colour picture was not written beside the failure"
leftovers=$(find "$out" -name '*.tmp')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"
echo "ok: 256-colour picture by pngquant (RMSE $rmse); clear failure without it"
