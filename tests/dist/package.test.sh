#!/usr/bin/env bash
# cpack -G DEB on the built tree: the package holds the executable, the
# resources, the desktop entry, the metainfo and the icons, and its Depends
# line names the runtime libraries found by dpkg-shlibdeps.
source "$(dirname "${BASH_SOURCE[0]}")/dist_lib.sh"

"$CPACK_COMMAND" -G DEB --config "$VEXMIRE_BINARY_DIR/CPackConfig.cmake" -B "$WORK" >/dev/null
debs=("$WORK"/vexmire_*.deb)
[ -f "${debs[0]}" ] || fail "no vexmire_*.deb"
deb="${debs[0]}"
echo "package: $(basename "$deb")"

info=$(dpkg-deb --info "$deb")
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
echo "Depends: $depends"
# One runtime package per library the game links, and the captions' face.
for pkg in libsdl2-2.0-0 'libglew[0-9.]*' libopenal1 libvorbisfile3 libpng16-16 libfreetype6 \
           libfontconfig1 fonts-comic-neue; do
  grep -qE "(^|, )$pkg( |,|$)" <<<"$depends" || fail "Depends does not name $pkg"
done
grep -q "^ Section: games" <<<"$info" || fail "not in the games section"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
for path in ./usr/bin/vexmire \
            ./usr/share/vexmire/Resources/Graphics/background_main_menu.png \
            ./usr/share/vexmire/Resources/Music/ \
            ./usr/share/vexmire/Resources/SFX/ \
            ./usr/share/applications/$APP_ID.desktop \
            ./usr/share/metainfo/$APP_ID.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/$APP_ID.png \
            ./usr/share/icons/hicolor/128x128/apps/$APP_ID.png \
            ./usr/share/icons/hicolor/256x256/apps/$APP_ID.png \
            ./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
# Every generated resource is packaged.
want=$(find "$VEXMIRE_BINARY_DIR/Resources" -type f ! -name '*.tmp' | wc -l)
got=$(grep -c '^./usr/share/vexmire/Resources/.*[^/]$' <<<"$contents")
[ "$got" -eq "$want" ] || fail "$got resource files packaged of $want"
echo "ok: $(basename "$deb") with $got resource files"
