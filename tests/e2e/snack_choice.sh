#!/usr/bin/env bash
# Each snack card in turn, a fresh game each time, by touch alone against the bundled server: the title,
# the cards, a tap on card i, and the first scene of that snack on the trace half a second later.
# Usage: snack_choice.sh <bin dir> <source dir>   (POMI_E2E_SHOTS=DIR keeps the screenshots)
set -uo pipefail
bin="$1"
src="$2"
source "$(dirname "$0")/lib/common.sh"
start_server

first_scene=(1 3 8 11)
for kind in 0 1 2 3; do
  shots="${POMI_E2E_SHOTS:-$work}"
  mkdir -p "$shots"
  # Card i lies at y = 25 + 185 i and is 170 high; x from 35.
  y=$((25 + 185 * kind + 85))
  # No ad ever fills, so the title waits its full 4 s (five attempts) before the game opens.
  cat >"$work/play$kind.txt" <<SCRIPT
waitfor 600 screen id=intro
wait 0.77
tap 240 400
waitfor 600 scene n=0
wait 0.25
screenshot $shots/choice-sliding-$kind.png
wait 0.5
screenshot $shots/choice-$kind.png
tap 240 $y
wait 1
screenshot $shots/first-scene-$kind.png
quit
SCRIPT
  trace="$work/trace$kind.jsonl"
  "$bin/pomi-kitchen" --headless --seed 11 --ad-fill 0 --server "$url" --data-dir "$work/data$kind" \
    --script "$work/play$kind.txt" --trace "$trace" >"$work/out.log" 2>&1
  rc=$?
  [ "$rc" -eq 0 ] || fail "card $kind: exit code $rc"

  grep -q '"ev":"screen","id":"ingame"' "$trace" || fail "card $kind: the game never opened"
  scenes=$(grep -o '"ev":"scene","n":[0-9]*' "$trace" | sed 's/.*://' | tr '\n' ' ')
  [ "$scenes" = "0 ${first_scene[$kind]} " ] || fail "card $kind: scenes '$scenes', wanted '0 ${first_scene[$kind]} '"

  # The card's click (game sound 0) at the touch, the first scene 0.5 s later (to the frame).
  click=$(grep -m1 '"ev":"sound","bank":"game","index":0,' "$trace" | sed -E 's/^\{"t":([0-9.eE+-]+),.*/\1/')
  scene=$(grep -m1 "\"ev\":\"scene\",\"n\":${first_scene[$kind]}}" "$trace" | sed -E 's/^\{"t":([0-9.eE+-]+),.*/\1/')
  [ -n "$click" ] || fail "card $kind: no click on the trace"
  awk -v a="$click" -v b="$scene" 'BEGIN { d = b - a; exit !(d > 0.48 && d < 0.52) }' ||
    fail "card $kind: first scene $scene is not 0.5 s after the click at $click"

  for png in choice-sliding choice first-scene; do
    [ -s "$shots/$png-$kind.png" ] || fail "card $kind: no $png screenshot"
  done
done
echo "ok"
