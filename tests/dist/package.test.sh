#!/usr/bin/env bash
# cpack -G DEB on the built tree: the package holds the executable (in
# /usr/games, as the games section wants), the resources, the desktop entry
# naming it, the metainfo, the icons, the manual page and the documents with
# a DEP-5 copyright file and the changelog; its Depends line names the
# runtime libraries found by dpkg-shlibdeps; and lintian finds no error and
# no warning in it.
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
for pkg in libsdl2-2.0-0 libopenal1 libvorbisfile3 libpng16-16 libfreetype6 \
           libfontconfig1 libdw1 fonts-comic-neue; do
  grep -qE "(^|, )$pkg( |,|$)" <<<"$depends" || fail "Depends does not name $pkg"
done
grep -q "^ Section: games" <<<"$info" || fail "not in the games section"
grep -qE "^ Maintainer: [^<]+ <[^@ ]+@[^> ]+>$" <<<"$info" || fail "no valid maintainer contact"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
for path in ./usr/games/vexmire \
            ./usr/share/vexmire/Resources/Graphics/background_main_menu.png \
            ./usr/share/vexmire/Resources/Music/ \
            ./usr/share/vexmire/Resources/SFX/ \
            ./usr/share/applications/$APP_ID.desktop \
            ./usr/share/metainfo/$APP_ID.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/$APP_ID.png \
            ./usr/share/icons/hicolor/128x128/apps/$APP_ID.png \
            ./usr/share/icons/hicolor/256x256/apps/$APP_ID.png \
            ./usr/share/icons/hicolor/scalable/apps/$APP_ID.svg \
            ./usr/share/man/man6/vexmire.6.gz \
            ./usr/share/doc/vexmire/copyright \
            ./usr/share/doc/vexmire/changelog.Debian.gz \
            ./usr/share/doc/vexmire/THIRD_PARTY.md; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
! grep -q '^\./usr/bin/' <<<"$contents" || fail "the package still has /usr/bin"
# Every generated resource is packaged.
want=$(find "$VEXMIRE_BINARY_DIR/Resources" -type f ! -name '*.tmp' | wc -l)
got=$(grep -c '^./usr/share/vexmire/Resources/.*[^/]$' <<<"$contents")
[ "$got" -eq "$want" ] || fail "$got resource files packaged of $want"

# The files Debian's tools read: the entry starts the packaged executable,
# the copyright file is machine-readable, the manual page renders.
mkdir -p "$WORK/x"
dpkg-deb -x "$deb" "$WORK/x"
grep -qx "Exec=/usr/games/vexmire" "$WORK/x/usr/share/applications/$APP_ID.desktop" ||
  fail "the packaged entry does not start /usr/games/vexmire"
head -1 "$WORK/x/usr/share/doc/vexmire/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not DEP-5"
grep -qx "License: Expat" "$WORK/x/usr/share/doc/vexmire/copyright" || fail "the copyright file names no MIT (Expat) licence"
page=$(MANWIDTH=80 man -l "$WORK/x/usr/share/man/man6/vexmire.6.gz" 2>&1) || fail "man: $page"
for section in OPTIONS FILES "REPORTING A CRASH"; do
  grep -q "^$section" <<<"$page" || fail "the manual page has no $section section"
done

command -v lintian >/dev/null || fail "lintian is not installed (bash scripts/test.sh installs it)"
# lintian: errors (E:) and warnings (W:) fail; information (I:, P:) does not.
# As root it says it would rather not be; that is not about the package.
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v "running with root privileges") ||
  true
echo "${report:-lintian: no tags}"
! grep -qE "^[EW]: " <<<"$report" || fail "lintian reports errors or warnings"
echo "ok: $(basename "$deb") with $got resource files, lintian clean"
