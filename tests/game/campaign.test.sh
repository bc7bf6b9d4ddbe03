#!/usr/bin/env bash
# The campaign player through the real executable, headless: from a new
# profile through the splash, menus, the tutorial, level 1, the shop and
# level 2. The profile file it leaves must hold what its lines say (stars,
# upgrades, levels complete), it must visit the shop between the two
# battles, and the saved profile already in slot 1 must be left alone (the
# campaign starts in the first empty slot).
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

mkdir -p "$VEXMIRE_PROFILE_DIR"
saved=$'Stars_Collected: 4\r\nStars_Awarded: 9\r\nLevels_Complete: 3\r\n'
printf '%s' "$saved" >"$VEXMIRE_PROFILE_DIR/playerdata1.txt"
cp "$VEXMIRE_PROFILE_DIR/playerdata1.txt" "$WORK/slot1.txt"

"$VEXMIRE_BIN" --headless --seed 3 --campaign balanced --campaign-until 2 --frames 200000 \
  --trace-input >"$WORK/run.txt" 2>&1 || fail "campaign run: exit status $?: $(tail -3 "$WORK/run.txt")"
grep -E "^Campaign (battle|result): " "$WORK/run.txt"
result=$(grep "^Campaign result: " "$WORK/run.txt") || fail "no result: $(tail -3 "$WORK/run.txt")"
[[ "$result" == *" outcome=complete "* ]] || fail "campaign not complete: $result"

# key=value of one line.
value() { sed -n "s/.* $2=\([^ ]*\).*/\1/p" <<<" $1"; }

mapfile -t battles < <(grep "^Campaign battle: " "$WORK/run.txt")
levels=""
for line in "${battles[@]}"; do levels+="$(value "$line" level) "; done
[ "$levels" = "0 1 2 " ] || fail "battles played on levels: $levels"
for line in "${battles[@]}"; do
  [ "$(value "$line" outcome)" = victory ] || fail "a battle was not won: $line"
done

# The shop between level 1 and level 2, with the level 1 stars spent there.
screens=$(sed -n 's/^Frame [0-9]*: screen //p' "$WORK/run.txt" | tr '\n' '|')
[[ "$screens" == *"Level 1|"*"Shop|"*"Level 2|"* ]] || fail "screens: $screens"
level1="${battles[1]}"
bought=$(value "$level1" bought)
[ "$bought" != none ] || fail "nothing bought after level 1: $level1"
[ "$(value "$level1" stars_left)" -lt "$(value "$level1" stars_in_hand)" ] ||
  fail "no stars spent after level 1: $level1"

# The profile holds what the lines say.
cmp -s "$WORK/slot1.txt" "$VEXMIRE_PROFILE_DIR/playerdata1.txt" || fail "slot 1 was touched"
profile="$VEXMIRE_PROFILE_DIR/playerdata2.txt"
[ -f "$profile" ] || fail "no profile in slot 2: $(ls "$VEXMIRE_PROFILE_DIR")"
field() { tr -d '\r' <"$profile" | sed -n "s/^$1: \(.*\)$/\1/p" | sed 's/ *$//'; }
[ "$(field Stars_Collected)" = "$(value "$result" stars_left)" ] ||
  fail "profile has $(field Stars_Collected) stars left, the campaign says $(value "$result" stars_left)"
[ "$(field Stars_Collected)" = "$(value "${battles[2]}" stars_left)" ] || fail "last battle's stars left"
gained=0
for line in "${battles[@]}"; do gained=$((gained + $(value "$line" gained))); done
[ "$(field Stars_Awarded)" = "$(value "$result" stars)" ] && [ "$gained" = "$(value "$result" stars)" ] ||
  fail "stars awarded: profile $(field Stars_Awarded), result $(value "$result" stars), lines $gained"
[ "$(field Levels_Complete)" = 2 ] && [ "$(value "$result" levels_won)" = 2 ] || fail "levels complete"
[ "$(field Tutorial_Complete)" = 1 ] || fail "tutorial not complete in the profile"
read -r s1 s2 _ <<<"$(field Level_Stars)"
[ "$s1 $s2" = "$(value "${battles[1]}" stars) $(value "${battles[2]}" stars)" ] ||
  fail "level stars: profile $s1 $s2"

# Every upgrade the lines name is in the profile at its step, and no other.
upgrades=$(value "$result" upgrades)
[ "$upgrades" = "$bought" ] || fail "upgrades $upgrades, bought after level 1 $bought"
declare -A step=()
IFS=, read -ra names <<<"$upgrades"
for u in "${names[@]}"; do step[${u%[12]}]=${u: -1}; done
for kind in money_rate shooter tank speed saboteur slow bruiser stun heal buff; do
  key=$(sed -E 's/(^|_)([a-z])/\1\u\2/g' <<<"$kind")_Upgrade
  [ "$(field "$key")" = "${step[$kind]:-0}" ] ||
    fail "$key is $(field "$key") in the profile, the campaign bought ${step[$kind]:-0}"
done
echo ok
