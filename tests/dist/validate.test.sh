#!/usr/bin/env bash
# The installed desktop entry and AppStream metainfo pass the desktop's own
# validators, and the entry names an icon that is installed in every size.
source "$(dirname "${BASH_SOURCE[0]}")/dist_lib.sh"

P="$WORK/prefix"
install_into "$P" desktop
desktop="$P/share/applications/$APP_ID.desktop"
metainfo="$P/share/metainfo/$APP_ID.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
# The tree check also matches the metainfo to its desktop entry.
appstreamcli validate-tree --no-net "$P" || fail "appstreamcli validate-tree"

grep -qx "Icon=$APP_ID" "$desktop" || fail "the entry does not name the icon $APP_ID"
grep -qx "Exec=$P/bin/vexmire" "$desktop" || fail "the entry does not start $P/bin/vexmire by its full path"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metainfo names no project licence"
# A prefix with a space: the path is quoted, and the entry still valid.
install_into "$WORK/my games" desktop
grep -qx 'Exec="'"$WORK"'/my games/bin/vexmire"' "$WORK/my games/share/applications/$APP_ID.desktop" ||
  fail "a prefix with a space is not quoted: $(grep ^Exec= "$WORK/my games/share/applications/$APP_ID.desktop")"
desktop-file-validate "$WORK/my games/share/applications/$APP_ID.desktop" || fail "the quoted entry is not valid"
grep -qx "Categories=Game;StrategyGame;" "$desktop" || fail "not in the Game menu"
grep -qx "Terminal=false" "$desktop" || fail "would open a terminal"
for size in 48 128 256; do
  png="$P/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "icon $size is not ${size}x${size}"
done
svg="$P/share/icons/hicolor/scalable/apps/$APP_ID.svg"
grep -q '<svg' "$svg" || fail "the scalable icon is not an SVG"
echo "ok: desktop entry, metainfo and icons valid"
