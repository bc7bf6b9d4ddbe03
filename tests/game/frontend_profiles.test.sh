#!/usr/bin/env bash
# Profiles through the real game: a new profile in slot 2 made on disk with
# the fifteen default lines and deleted again, the level select's locks for
# a profile that has won level 1, and Enter on the player select with no
# profile open (on a writable and on an unusable profile folder).
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/frontend_lib.sh"
P="$VEXMIRE_PROFILE_DIR"

# --- A new profile in slot 2, then deleted with "8" ----------------------
# "8" asks first: No (clicked) keeps the file, "8" and then Y deletes it.
run newslot 220 "$(click_at 40 0 -100; echo 80 mouse 50 50; tap 90 8; tap 130 0x38; \
  click_at 145 100 -50; echo 148 mouse 50 50; tap 160 0x38; tap 175 0x59)" \
  --start 12 --screenshot 30:"$WORK/player-select-empty.png" \
  --screenshot 70:"$WORK/level-select-new.png" --screenshot 120:"$WORK/player-select-slot2.png" \
  --screenshot 138:"$WORK/player-select-delete-question.png" \
  --screenshot 155:"$WORK/player-select-after-no.png" \
  --screenshot 200:"$WORK/player-select-deleted.png"
has_line newslot "file does not exist"
has_line newslot "Going to player select"
[ "$(count_lines newslot "Save file successfully deleted.")" -eq 1 ] \
  || fail "newslot: one deletion expected, after the question's yes only"
[ "$(region_diff "$WORK/player-select-slot2.png" "$WORK/player-select-delete-question.png" \
  "300x300+450+150")" -gt 5000 ] || fail "newslot: no question card over the slots"
[ ! -e "$P/playerdata2.txt" ] || fail "slot 2's file is still there"
[ ! -e "$P/playerdata1.txt" ] && [ ! -e "$P/playerdata3.txt" ] || fail "another slot got a file"
# The slot shows what is on disk: a profile button with its totals while the
# file exists, the empty slot again once it is gone.
slot2="300x300+450+250"
[ "$(region_diff "$WORK/player-select-empty.png" "$WORK/player-select-slot2.png" "$slot2")" -gt 1000 ] \
  || fail "slot 2 does not show its new profile"
[ "$(region_diff "$WORK/player-select-empty.png" "$WORK/player-select-after-no.png" "$slot2")" -gt 1000 ] \
  || fail "slot 2 does not show its profile after the question's no"
[ "$(region_diff "$WORK/player-select-empty.png" "$WORK/player-select-deleted.png" "$slot2")" -lt 100 ] \
  || fail "slot 2 does not show empty after the delete"

# --- The question's keys: N and Escape keep the file ------------------------
run keepkeys 120 "$(tap 30 0x32; tap 50 8; tap 70 0x38; tap 80 0x4E; tap 90 0x38; tap 100 27)" --start 12
lacks_line keepkeys "Save file successfully deleted."
[ -s "$P/playerdata2.txt" ] || fail "keepkeys: the file went"
[ "$(frames_run keepkeys)" = 120 ] || fail "keepkeys: Escape on the question left the game"
rm -f "$P"/playerdata*.txt

# The file as made, checked byte for byte before the delete.
run create2 80 "$(tap 30 0x32)" --start 12
has_line create2 "make new player save"
expected="$WORK/expected.txt"
printf '%s\r\n' "Stars_Collected: 0" "Stars_Awarded: 0" "Levels_Complete: 0" \
  "Tutorial_Complete: 0" "Level_Stars: 0 0 0 0 0 0 0 0 0 0 " "Money_Rate_Upgrade: 0" \
  "Shooter_Upgrade: 0" "Tank_Upgrade: 0" "Speed_Upgrade: 0" "Saboteur_Upgrade: 0" \
  "Slow_Upgrade: 0" "Bruiser_Upgrade: 0" "Stun_Upgrade: 0" "Heal_Upgrade: 0" \
  "Buff_Upgrade: 0" > "$expected"
cmp "$expected" "$P/playerdata2.txt" || fail "slot 2's file is not the fifteen default lines"
rm -f "$P"/playerdata*.txt

# --- Level select locks after winning level 1 -----------------------------
printf '%s\r\n' "Stars_Collected: 3" "Stars_Awarded: 3" "Levels_Complete: 1" \
  "Tutorial_Complete: 1" "Level_Stars: 3 0 0 0 0 0 0 0 0 0 " "Money_Rate_Upgrade: 0" \
  "Shooter_Upgrade: 0" "Tank_Upgrade: 0" "Speed_Upgrade: 0" "Saboteur_Upgrade: 0" \
  "Slow_Upgrade: 0" "Bruiser_Upgrade: 0" "Stun_Upgrade: 0" "Heal_Upgrade: 0" \
  "Buff_Upgrade: 0" > "$P/playerdata1.txt"
# "1" opens the profile; a click on level 3's lock does nothing (Backspace
# then still leaves the level select); after "1" again a click on level 2
# starts it (a later Backspace finds no level select to leave).
run locks 270 "$(tap 30 0x31; click_at 90 -5 161; tap 110 8; tap 140 0x31; click_at 180 -190 161; tap 250 8)" \
  --start 12 --screenshot 80:"$WORK/level-select-locks.png" \
  --screenshot 28:"$WORK/player-select-summary.png"
has_line locks "make new player save"
has_line locks "file exists"
[ "$(count_lines locks "Going to player select")" -eq 1 ] \
  || fail "locks: the lock answered, or level 2 did not start"

# --- Enter with no profile open --------------------------------------------
rm -f "$P"/playerdata*.txt
run enter 100 "$(tap 30 13; tap 70 8)" --start 12
has_line enter "Going to Level Select"
has_line enter "file does not exist"
has_line enter "Going to player select"
[ -s "$P/playerdata1.txt" ] || fail "Enter did not open slot 1"

# An unusable profile folder: the request to quit stands, and the game ends
# with status 1.
: > "$WORK/blocker"
EXPECT_STATUS=1 VEXMIRE_PROFILE_DIR="$WORK/blocker/profiles" run nofolder 100 "$(tap 30 13; tap 70 8)" --start 12
has_line nofolder "GG player save can't be opened"
lacks_line nofolder "Going to player select"
frames=$(frames_run nofolder)
[ -n "$frames" ] && [ "$frames" -lt 40 ] || fail "nofolder: did not quit (frames: $frames)"
echo ok
