#!/usr/bin/env bash
# Menu screens of the real game: splash skip and timeout, the main menu's
# quit question, the options' volume steps and mutes, credits and the end
# screens, with a screenshot of each.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/frontend_lib.sh"

# Splash skip: Space on the first splash goes straight to the main menu
# (no second splash); Play there opens the player select, whose Backspace
# speaks.
run skip 130 "$(tap 35 32; click_at 70 -450 -220; tap 100 8)" \
  --screenshot 30:"$WORK/splash1.png" --screenshot 60:"$WORK/menu.png"
has_line skip "Going to main menu"

# Splash timeout: the second splash leads on by itself after 200 frames and
# a fade; the menu is then clickable.
run timeout 320 "$(click_at 285 -450 -220; tap 305 8)" \
  --start 20 --screenshot 100:"$WORK/splash2.png" --screenshot 230:"$WORK/splash2-fade.png"
has_line timeout "Going to main menu"
less_than "$(brightness "$WORK/splash2-fade.png")" "$(brightness "$WORK/splash2.png")" \
  || fail "the second splash does not fade out"

# The quit question: No restores the menu, Yes ends the program.
# (Every screen opens black and clears within 25 frames.)
run quit 200 "$(click_at 40 450 -220; click_at 60 150 -150; click_at 80 450 -220; click_at 100 -150 -150)" \
  --start 11 --screenshot 35:"$WORK/menu-before.png" --screenshot 55:"$WORK/quit-question.png" \
  --screenshot 75:"$WORK/menu-after-no.png"
frames=$(frames_run quit)
[ -n "$frames" ] && [ "$frames" -lt 110 ] || fail "yes did not quit (frames: $frames)"
b_before=$(brightness "$WORK/menu-before.png")
b_question=$(brightness "$WORK/quit-question.png")
b_after=$(brightness "$WORK/menu-after-no.png")
less_than "$b_question" "$b_before" || fail "the question does not dim the menu"
awk -v a="$b_before" -v b="$b_after" 'BEGIN { d = a - b; exit !(d < 0.01 && d > -0.01) }' \
  || fail "no does not restore the menu ($b_before vs $b_after)"
# While asked, the menu's own buttons do not react: Play (a click on it
# under the question) leads nowhere, so Backspace later has no player select
# to leave.
run asked 120 "$(click_at 40 450 -220; click_at 60 -450 -220; tap 90 8)" --start 11
lacks_line asked "Going to main menu"

# Options: five steps of music volume down empty the bar and show the music
# as muted; one up refills one step; Backspace leaves.
bar="350x96+525+202"  # the music bar, in window pixels
toggle="96x96+252+202"  # the music mute toggle
run options 140 "$(for f in 30 36 42 48 54; do click_at $f -150 50; done; click_at 80 350 50; tap 110 8)" \
  --start 17 --screenshot 25:"$WORK/options.png" --screenshot 70:"$WORK/options-silent.png" \
  --screenshot 100:"$WORK/options-one-step.png"
has_line options "Going to Main Menu"
[ "$(region_diff "$WORK/options.png" "$WORK/options-silent.png" "$bar")" -gt 500 ] \
  || fail "the music bar did not empty"
[ "$(region_diff "$WORK/options.png" "$WORK/options-silent.png" "$toggle")" -gt 200 ] \
  || fail "the music toggle does not show muted at volume 0"
[ "$(region_diff "$WORK/options-silent.png" "$WORK/options-one-step.png" "$bar")" -gt 100 ] \
  || fail "one step up did not move the bar"
[ "$(region_diff "$WORK/options.png" "$WORK/options-one-step.png" "$toggle")" -lt 50 ] \
  || fail "the music toggle still shows muted after a step up"
# The effects row is untouched.
[ "$(region_diff "$WORK/options.png" "$WORK/options-silent.png" "350x96+525+302")" -lt 50 ] \
  || fail "the effects bar moved"

# Credits: Backspace back to the main menu.
run credits 60 "$(tap 40 8)" --start 18 --screenshot 30:"$WORK/credits.png"
has_line credits "Going to Main Menu"
# The blue credit lines (who made it, with what, the version) sit in the
# card's lower left corner.
blue=$(convert "$WORK/credits.png" -crop 460x70+195+478 +repage \
         -fx "(b > 0.6 && r < 0.35 && g < 0.35) ? 1 : 0" -format "%[fx:mean]" info:)
awk -v b="$blue" 'BEGIN { exit !(b > 0.03) }' || fail "no credit lines under the columns ($blue)"

# End screens: Enter (held) to the level select, Backspace to the menu.
run defeat 60 "$(tap 40 13)" --start 15 --screenshot 30:"$WORK/defeat.png"
has_line defeat "Going to level select"
run victory 60 "$(tap 40 8)" --start 16 --screenshot 30:"$WORK/victory.png"
has_line victory "Going to main menu"
echo ok
