#!/usr/bin/env bash
# cmake --install into a scratch prefix, moved afterwards (the game finds
# its data folder from its own location, not from the prefix it was built
# for), then the installed game started from / under Xvfb reaches the main
# menu. Files named on its command line are relative to where it started.
source "$(dirname "${BASH_SOURCE[0]}")/dist_lib.sh"
export VEXMIRE_PROFILE_DIR="$WORK/profiles"
export LIBGL_ALWAYS_SOFTWARE=1

install_into "$WORK/prefix"
mv "$WORK/prefix" "$WORK/moved"
P="$WORK/moved"
[ -x "$P/bin/vexmire" ] || fail "no executable in bin/"
[ -d "$P/share/vexmire/Resources/Graphics" ] || fail "no Resources in share/vexmire/"
[ -z "$(find "$P" -name '*.tmp')" ] || fail "half-written files installed"
for dir in Graphics Music SFX; do
  want=$(find "$VEXMIRE_BINARY_DIR/Resources/$dir" -type f ! -name '*.tmp' | wc -l)
  got=$(find "$P/share/vexmire/Resources/$dir" -type f | wc -l)
  [ "$got" -eq "$want" ] || fail "Resources/$dir: $got files installed of $want"
done

version=$("$P/bin/vexmire" --version)
[[ "$version" =~ ^Vexmire!\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

# Space at frame 30 skips the splash screens to the main menu.
printf '30 key 32 down\n31 key 32 up\n' > "$WORK/skip.txt"
rel="${WORK#/}"  # the same folder, relative to /
run=("$P/bin/vexmire" --windowed --fixed-step --seed 3 --frames 300 --script "$rel/skip.txt"
     --screenshot 20:"$rel/splash.png" --screenshot 299:"$rel/menu.png" --log "$rel/log.txt")
[ -n "${DISPLAY:-}" ] || run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
status=0
(cd / && "${run[@]}") >/dev/null 2>&1 || status=$?
[ -s "$WORK/log.txt" ] || fail "no log (exit status $status)"
cat "$WORK/log.txt"
[ "$status" -eq 0 ] || fail "exit status $status"
grep -q "Frames run: 300" "$WORK/log.txt" || fail "did not run its 300 frames"
! grep -qE "QN_FATAL_ERROR|QN_ASSERT_MESG|CHECK_GL_ERROR|Audio error" "$WORK/log.txt" || fail "a failure report in the log"

for shot in splash menu; do
  [ "$(identify -format '%wx%h' "$WORK/$shot.png")" = "1200x600" ] || fail "no $shot screenshot"
done
# The main menu is drawn (not black) and is no longer the splash.
mean=$(convert "$WORK/menu.png" -colorspace gray -format "%[fx:mean]" info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.2) }' || fail "the menu is black (mean $mean)"
# compare exits 1 when the pictures differ, which is what is wanted here.
diff=$({ compare -metric RMSE "$WORK/splash.png" "$WORK/menu.png" null: 2>&1 || true; } |
       sed 's/.*(\(.*\))/\1/')
awk -v d="$diff" 'BEGIN { exit !(d > 0.05) }' || fail "still the splash at frame 299 (difference $diff)"
echo "ok: installed game reached the main menu from / (brightness $mean)"
