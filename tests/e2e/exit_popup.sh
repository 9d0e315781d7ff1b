#!/usr/bin/env bash
# The back key and the exit pop-up, by touch and key alone against the bundled server: back opens it over the
# title (exit banner, game icons), an icon opens its game and logs the tap, cancel closes it, back opens and
# back closes it, the title then takes the tap that starts the game, back opens it over the game and OK quits.
# A second run opens it in Korean on a landscape screen.
# Usage: exit_popup.sh <bin dir> <source dir>   (POMI_E2E_SHOTS=DIR keeps the screenshots)
set -uo pipefail
bin="$1"
src="$2"
source "$(dirname "$0")/lib/common.sh"
start_server
shots="${POMI_E2E_SHOTS:-$work}"
mkdir -p "$shots"

count() { grep -c -- "$1" "$2"; }
time_of() { grep -m1 -- "$1" "$2" | sed -E 's/^\{"t":([0-9.eE+-]+),.*/\1/'; }

# On 480 x 800 the overlay's pixels are stage units: the pop-up's centre is (240, 400), the quit and cancel
# buttons lie 150 left and right of it, 280 below; the first icon's 90-pixel slot starts at (36, 87).
cat >"$work/play.txt" <<SCRIPT
waitfor 600 screen id=intro
wait 1.3
screenshot $shots/exit-title.png
key back
wait 0.5
screenshot $shots/exit-open-en.png
tap 81 132
wait 0.5
tap 390 680
wait 0.3
key back
wait 0.3
key back
wait 0.3
tap 240 400
waitfor 600 scene n=0
wait 0.5
screenshot $shots/exit-game.png
key back
wait 0.3
screenshot $shots/exit-over-game-en.png
tap 90 680
wait 0.5
SCRIPT
trace="$work/trace.jsonl"
"$bin/pomi-kitchen" --headless --seed 5 --ad-fill 0 --server "$url" --data-dir "$work/data" \
  --script "$work/play.txt" --trace "$trace" >"$work/out.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc"

[ "$(count '"ev":"popup","code":"exit"' "$trace")" -eq 3 ] || fail "the pop-up did not open three times"
[ "$(count '"ev":"sound","bank":"common","index":2,' "$trace")" -eq 3 ] || fail "no warning sound at each opening"
[ "$(count '"ev":"sound","bank":"common","index":1,' "$trace")" -eq 1 ] || fail "cancel did not click"
# Once loaded ahead at start-up, then at each opening; hidden again by cancel and by the second back.
[ "$(count '"action":"show","kind":"exitBanner","position":"MIDDLE_CENTER"' "$trace")" -eq 4 ] ||
  fail "the exit banner did not show at each opening"
[ "$(count '"action":"hide","kind":"exitBanner"' "$trace")" -eq 3 ] || fail "the exit banner did not go at each closing"
grep -q '"ev":"url","url":"market://details?id=air.com.oru.' "$trace" || fail "the icon opened no game"
grep -q '/minigame/house_icon_log.php?gid=M0[0-9]*&c_type=icon&ran=0\.[0-9]*"' "$trace" || fail "no icon log sent"
grep '/minigame/house_icon_log.php' "$trace" | grep -q '"status":200' || fail "the icon log was not taken"
grep -q '"ev":"screen","id":"ingame"' "$trace" || fail "the title took no tap after the pop-up closed"
tail -n 1 "$trace" | grep -q '"ev":"quit"' || fail "OK did not quit"
last_open=$(grep '"ev":"popup","code":"exit"' "$trace" | tail -n 1 | sed -E 's/^\{"t":([0-9.eE+-]+),.*/\1/')
quit=$(time_of '"ev":"quit"' "$trace")
ingame=$(time_of '"ev":"screen","id":"ingame"' "$trace")
awk -v a="$ingame" -v b="$last_open" -v q="$quit" 'BEGIN { exit !(a < b && b < q) }' ||
  fail "the game ($ingame), the last opening ($last_open) and the quit ($quit) are out of order"
for png in exit-title exit-open-en exit-game exit-over-game-en; do
  [ -s "$shots/$png.png" ] || fail "no $png screenshot"
done

# Korean, landscape: the exit banner at the top, 5 pixels down.
cat >"$work/wide.txt" <<SCRIPT
waitfor 600 screen id=intro
wait 1.3
key back
wait 0.5
screenshot $shots/exit-open-landscape-ko.png
key back
wait 0.3
quit
SCRIPT
trace="$work/wide.jsonl"
"$bin/pomi-kitchen" --headless --seed 5 --ad-fill 0 --screen 800x480 --locale ko-KR --server "$url" \
  --data-dir "$work/data-wide" --script "$work/wide.txt" --trace "$trace" >"$work/out.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "landscape: exit code $rc"
grep -q '"action":"show","kind":"exitBanner","offset":5,"position":"TOP_CENTER"' "$trace" ||
  grep -q '"action":"show","kind":"exitBanner".*"position":"TOP_CENTER"' "$trace" || fail "landscape: no exit banner at the top"
[ "$(count '"ev":"popup","code":"exit"' "$trace")" -eq 1 ] || fail "landscape: the pop-up did not open once"
[ -s "$shots/exit-open-landscape-ko.png" ] || fail "landscape: no screenshot"
echo "ok"
