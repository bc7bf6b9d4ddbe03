#!/usr/bin/env bash
# Under AddressSanitizer, UBSan and the leak checker: a run through the
# splash, the fade, the main menu and the quit state, a run closed mid-fade,
# and runs halted by a broken resource (a picture, a sound effect or a music
# track cut short, missing or not what its name says) end without any
# report, and a halted run closes the sound device too.
#
# A build configured with -DVEXMIRE_SANITIZE=ON is used as it is. Any other
# build gets the game alone built with the sanitizers, in sanitize/ inside
# the build folder, by the build's own compiler and compiler launcher; it
# runs from the build folder, on the Resources/ generated there.
source "$(dirname "${BASH_SOURCE[0]}")/driver_lib.sh"

# The sanitized game, built when the build's own is not.
sanitized_game() {
  if ldd "$VEXMIRE_BIN" 2>/dev/null | grep -q libasan; then
    echo "$VEXMIRE_BIN"
    return
  fi
  local cache=$PWD/CMakeCache.txt folder=$PWD/sanitize options=() name value
  [ -f "$cache" ] || fail "no CMakeCache.txt in $PWD to build the sanitized game like"
  cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
  for name in CMAKE_BUILD_TYPE CMAKE_C_COMPILER CMAKE_CXX_COMPILER \
              CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER; do
    value=$(cached "$name")
    [ -z "$value" ] || options+=("-D$name=$value")
  done
  # One build at a time in the folder, whoever runs the test.
  (
    flock 9
    cmake -S "$(cached CMAKE_HOME_DIRECTORY)" -B "$folder" -G "$(cached CMAKE_GENERATOR)" \
      "${options[@]}" -DVEXMIRE_SANITIZE=ON -DVEXMIRE_GENERATE_RESOURCES=OFF \
      -DVEXMIRE_BUILD_TESTS=OFF -DVEXMIRE_BUILD_BENCH=OFF >"$WORK/build.log" 2>&1 &&
      cmake --build "$folder" --target vexmire >>"$WORK/build.log" 2>&1
  ) 9>"$folder.lock" || { tail -30 "$WORK/build.log" >&2; fail "the sanitized game did not build"; }
  echo "$folder/vexmire"
}
VEXMIRE_BIN=$(sanitized_game)

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:exitcode=66"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=67"
export LSAN_OPTIONS="suppressions=${VEXMIRE_SOURCE_DIR:-$(dirname "${BASH_SOURCE[0]}")/../..}/tests/lsan.supp:print_suppressions=0"
# A sound device that plays to nowhere, so the halts have one to close.
export ALSOFT_DRIVERS=null
# A cache folder of the run's own, as a player's first run has.
export XDG_CACHE_HOME="$WORK/cache"

reports() {  # output
  grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:|device not closed" "$1"
}

# --- The menus and a close mid-fade -----------------------------------------
cat > "$WORK/menu.txt" <<'SCRIPT'
270 key 27 down
271 key 27 up
299 mouse 1050 520
300 click
309 mouse 450 450
310 click
SCRIPT
echo "215 close" > "$WORK/fade.txt"
for script in menu fade; do
  status=0
  run_game --windowed --fixed-step --frames 400 --script "$WORK/$script.txt" \
    >"$WORK/$script.out" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || reports "$WORK/$script.out"; then
    grep -v '^ALSA' "$WORK/$script.out" | tail -40 >&2
    fail "$script run: status $status"
  fi
done

# --- Broken resources: the halt releases what the run made -------------------
# A game folder whose Resources/ links to the build's, but for one file.
broken_game() {  # folder resource damage
  local folder=$1 resource=$2 damage=$3 file
  mkdir -p "$folder"
  (cd Resources && find . -type d) | while read -r file; do mkdir -p "$folder/Resources/$file"; done
  (cd Resources && find . -type f) | while read -r file; do
    ln -s "$PWD/Resources/$file" "$folder/Resources/$file"
  done
  rm "$folder/Resources/$resource"
  case $damage in
    cut) head -c 20 "Resources/$resource" >"$folder/Resources/$resource" ;;
    garbage) head -c 5000 /dev/urandom >"$folder/Resources/$resource" ;;
    missing) ;;
  esac
}
# Each halts while the menus start: the pictures as they load, the effects
# as the sound starts, the menu's music as it opens (in the background, so
# some frames later).
while read -r name resource damage status message; do
  broken_game "$WORK/$name" "$resource" "$damage"
  got=0
  ( cd "$WORK/$name" && run_game --windowed --fixed-step --frames 600 ) \
    >"$WORK/$name.out" 2>&1 || got=$?
  if [ "$got" -ne "$status" ] || reports "$WORK/$name.out" ||
     ! grep "${message//./ }" "$WORK/$name.out" | grep -qF "Resources/$resource"; then
    grep -v '^ALSA' "$WORK/$name.out" | tail -40 >&2
    fail "$name: status $got (not $status), or a report, or no '${message//./ }' naming the file"
  fi
done <<'CASES'
splash-cut Graphics/background_team_logo.png cut 1 cannot.load.image
menu-picture-cut Graphics/background_main_menu.png cut 1 cannot.load.image
menu-picture-garbage Graphics/buttons_main_menu.png garbage 1 cannot.load.image
menu-picture-missing Graphics/background_main_menu.png missing 1 Missing.image.file
effect-cut SFX/General/UI/button_click.ogg cut 255 Audio.error
effect-garbage SFX/General/UI/button_hover.ogg garbage 255 Audio.error
effect-missing SFX/General/UI/button_click.ogg missing 255 Audio.error
music-cut Music/grannys_lament.ogg cut 255 Audio.error
music-missing Music/grannys_lament.ogg missing 255 Audio.error
CASES
echo ok
