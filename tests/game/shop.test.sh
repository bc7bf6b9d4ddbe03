#!/usr/bin/env bash
# The shop, reached as a player does (profile 1 chosen by its key in the
# player select, 'S' in the level select): a step bought by a click, steps
# bought by keys with their console lines, a click beside every button that
# buys nothing, and the profile file written after each purchase.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

mkdir -p "$VEXMIRE_PROFILE_DIR"
printf '%s\r\n' "Stars_Collected: 5" "Stars_Awarded: 9" "Levels_Complete: 3" \
  "Tutorial_Complete: 1" "Level_Stars: 3 3 3 0 0 0 0 0 0 0 " "Money_Rate_Upgrade: 0" \
  "Shooter_Upgrade: 0" "Tank_Upgrade: 0" "Speed_Upgrade: 0" "Saboteur_Upgrade: 0" \
  "Slow_Upgrade: 0" "Bruiser_Upgrade: 0" "Stun_Upgrade: 0" "Heal_Upgrade: 0" \
  "Buff_Upgrade: 0" > "$VEXMIRE_PROFILE_DIR/playerdata1.txt"

# View (x, y) is client pixel (x + 600, 300 - y). Columns: tank x -420,
# money rate x 540; step 1 at y -50.
cat > "$WORK/script.txt" <<'SCRIPT'
30 key 0x31 down
31 key 0x31 up
60 key 0x53 down
61 key 0x53 up
# tank step 1 by a click: 4 stars left
100 mouse 180 350
101 click
# '3': tank step 2 (2 left); '2': shooter step 1 (1 left)
130 key 0x33 down
131 key 0x33 up
140 key 0x32 down
141 key 0x32 up
# '2' again: step 2 wants two stars; '3': tank bought out
150 key 0x32 down
151 key 0x32 up
160 key 0x33 down
161 key 0x33 up
# a click beside every button buys nothing
170 mouse 600 560
171 click
# money rate step 1 by a click: no stars left
180 mouse 1140 350
181 click
200 key 0x35 down
201 key 0x35 up
210 key 0x08 down
211 key 0x08 up
SCRIPT
status=0
run_game --windowed --fixed-step --draw-only-screenshots --seed 3 --start 12 --frames 240 --script "$WORK/script.txt" \
  --screenshot 90:"$WORK/shop_start.png" --screenshot 120:"$WORK/shop_click.png" \
  --screenshot 195:"$WORK/shop_end.png" --log "$WORK/log.txt" >/dev/null 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
if [ -n "${SHOP_SHOTS:-}" ]; then cp "$WORK"/shop_*.png "$WORK/log.txt" "$SHOP_SHOTS"/; fi

grep -qx "Entering the Shop" "$WORK/log.txt" || fail "shop not reached"
# The shop's own lines, in order ("already bought" ends without a newline).
sed -n '/^Entering the Shop$/,$p' "$WORK/log.txt" | grep -v '^Frames run' > "$WORK/shop_lines.txt"
cat > "$WORK/want_lines.txt" <<'LINES'
Entering the Shop
Insufficient Stars
You have already bought all upgrades for this itemYou have no Stars
Going to level select
LINES
diff "$WORK/want_lines.txt" "$WORK/shop_lines.txt" || fail "console lines differ"

file="$VEXMIRE_PROFILE_DIR/playerdata1.txt"
value() { sed -n "s/^$1: \(.*\)\r$/\1/p" "$file"; }
for want in Stars_Collected:0 Stars_Awarded:9 Tank_Upgrade:2 Shooter_Upgrade:1 \
  Money_Rate_Upgrade:1 Speed_Upgrade:0 Buff_Upgrade:0 Tutorial_Complete:1; do
  key=${want%%:*}
  [ "$(value "$key")" = "${want#*:}" ] || fail "$key is '$(value "$key")', want ${want#*:}"
done
[ "$(wc -l < "$file")" -eq 15 ] || fail "profile file is not fifteen lines"
for f in shop_start shop_click shop_end; do
  [ "$(identify -format '%wx%h' "$WORK/$f.png")" = "1200x600" ] || fail "$f screenshot"
done
echo "ok: shop purchases saved"
