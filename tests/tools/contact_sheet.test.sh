#!/usr/bin/env bash
# artgen's contact pages (the art_contact_sheet target): every page it says
# it drew is a PNG on disk, of the page's size, and shows pictures rather
# than the bare background.
set -euo pipefail
: "${ARTGEN:?ARTGEN must name the artgen executable}"
: "${VEXMIRE_SOURCE_DIR:?}" "${VEXMIRE_BINARY_DIR:?}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

said=$("$ARTGEN" --manifest "$VEXMIRE_SOURCE_DIR/tools/artgen/manifest.txt" \
         --in "$VEXMIRE_BINARY_DIR/Resources/Graphics" --contact-sheet "$out") ||
  fail "artgen ended with status $?: $said"
echo "$said"
pages=$(sed -n 's/^artgen: \([0-9]*\) contact page(s).*/\1/p' <<<"$said")
[ -n "$pages" ] && [ "$pages" -gt 0 ] || fail "no page count in '$said'"
written=$(find "$out" -name 'contact_*.png' | wc -l)
[ "$written" -eq "$pages" ] || fail "$written page(s) written of $pages"
for page in "$out"/contact_*.png; do
  [ "$(identify -format '%wx%h' "$page")" = "1800x1200" ] || fail "$page is not 1800x1200"
  # The bare page is one flat grey; drawn pictures and captions spread it.
  spread=$(convert "$page" -colorspace gray -format '%[fx:standard_deviation]' info:)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "$page is blank (spread $spread)"
done
echo "ok: $pages contact page(s), none blank"
