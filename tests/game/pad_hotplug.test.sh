#!/usr/bin/env bash
# A pad plugged in mid-battle plays at once: on level 1 the driver's
# virtual pad is attached at frame 30; its stick moves the cursor from the
# first frame that can see it and its d-pad moves the quick-send highlight,
# which shows only while a pad is plugged in. Pulled out at frame 100, it
# leaves the pause menu open.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

cat > "$WORK/script.txt" <<'SCRIPT'
30 pad attach
31 pad leftx 32767
31 pad dpright down
32 pad dpright up
33 pad leftx 0
100 pad detach
SCRIPT
shots=(29 45 99 120)
args=()
for s in "${shots[@]}"; do args+=(--screenshot "$s:$WORK/f$s.png"); done
status=0
run_game --windowed --draw-only-screenshots --fixed-step --seed 5 --profile 1 --start 1 --frames 130 \
  --trace-input --trace-cursor 1 --script "$WORK/script.txt" --log "$WORK/log.txt" "${args[@]}" \
  >/dev/null 2>"$WORK/err.txt" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$WORK/err.txt")"
for s in "${shots[@]}"; do [ -s "$WORK/f$s.png" ] || fail "no screenshot of frame $s"; done

# The stick's first frame: set at 31, seen at 32.
grep -qx "Frame 31: cursor -600 300" "$WORK/log.txt" || fail "the cursor moved before the stick"
grep -qx "Frame 32: cursor -596 300" "$WORK/log.txt" || fail "the stick did not move the cursor at once"
grep -qx "Frame 32: key 206 down" "$WORK/log.txt" || fail "the d-pad was not seen at once"

# The highlight's left edge beside the first and second soldier slots.
yellow() {  # picture x y: the pixel is the highlight's yellow
  local c
  c=$(convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:)
  read -r r g b <<<"$c"
  [ "$r" -gt 220 ] && [ "$g" -gt 170 ] && [ "$b" -lt 110 ]
}
! yellow "$WORK/f29.png" 264 530 && ! yellow "$WORK/f29.png" 339 530 || fail "a highlight before any pad"
yellow "$WORK/f45.png" 339 530 || fail "no highlight on the second slot after the d-pad"
! yellow "$WORK/f45.png" 264 530 || fail "the highlight stayed on the first slot"

# Pulled out: the pause menu darkens the field and shows its panel.
b_play=$(brightness "$WORK/f99.png")
b_pause=$(brightness "$WORK/f120.png")
less_than "$b_pause" "$b_play" || fail "no pause menu after the pad was pulled out ($b_play -> $b_pause)"
convert "$WORK/f120.png" -crop 200x60+500+100 +repage "$WORK/a.png"
convert "$WORK/f99.png" -crop 200x60+500+100 +repage "$WORK/b.png"
changed=$(compare -metric AE -fuzz 10% "$WORK/a.png" "$WORK/b.png" null: 2>&1 | cut -d' ' -f1 || true)
[ "$changed" -gt 5000 ] || fail "no pause panel where it opens ($changed pixels changed)"
echo "ok: a pad plugged in mid-battle plays at once; pulled out, the game pauses"
