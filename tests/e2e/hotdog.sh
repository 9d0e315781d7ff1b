#!/usr/bin/env bash
# The hotdog by touch alone, through the real executable against the bundled server: the title, the hotdog
# card, the batter (seven items and 120 paddle strokes), the dipping (149 strokes through the batter), the
# crumbs (200 rolls), the deep frying (the knob, the oil bottle, the sausage dragged down into the pot), the
# decoration (a sauce squeezed on, a side food) and its next button, to the ending. Checks the scene order,
# the clears and the frying scene's key timings on the trace, in English on a software driver and in Korean
# on a hardware one, and keeps a screenshot of every step in OUT (default <bin>/../e2e/hotdog).
# Usage: hotdog.sh <bin dir> <source dir>
set -uo pipefail
bin="$1"
src="$2"
out="${OUT:-$bin/../e2e/hotdog}"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/recipes.sh"
command -v python3 >/dev/null 2>&1 || fail "python3 is needed to read the trace"
mkdir -p "$out"
start_server

play() {  # play <locale> <shot prefix> <driver flag>
  local locale="$1" shots="$out/$2" driver="$3"
  {
    title_to_choice
    shot "$shots" 01_choice
    hotdog_cook "$shots"
    cat <<SCRIPT
screenshot ${shots}17_decoration.png
# decoration: a sauce squeezed along the hotdog, a side food, then the next button
tap 370 70
wait 0.4
tap 298 72
wait 2.0
screenshot ${shots}18_sauce.png
tap 120 70
wait 0.4
tap 242 60
wait 0.5
screenshot ${shots}19_side_food.png
tap 405 695
wait 2.3
screenshot ${shots}20_ending_opens.png
wait 2.2
screenshot ${shots}21_ending.png
quit
SCRIPT
  } >"$work/play.txt"
  "$bin/pomi-kitchen" --headless --fast --seed 11 --ad-fill 0 --locale "$locale" "$driver" --server "$url" \
    --data-dir "$work/data-$locale" --script "$work/play.txt" --trace "$work/trace-$locale.jsonl" >"$work/out.log" 2>&1 \
    || fail "$locale: exit code $?"
  python3 - "$work/trace-$locale.jsonl" "$locale" <<'PY' || fail "$locale: trace checks"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
bad = []
def check(ok, what):
    if not ok: bad.append(what)
screens = [e["id"] for e in events if e["ev"] == "screen"]
check(screens[:2] == ["intro", "ingame"], f"screens {screens}")
scenes = [e["n"] for e in events if e["ev"] == "scene"]
check(scenes == [0, 3, 4, 5, 6, 7, 15], f"scene order {scenes}")
start = {e["n"]: e["t"] for e in events if e["ev"] == "scene"}
def sounds(index, bank="game", after=0.0, before=1e9):
    return [e["t"] for e in events if e["ev"] == "sound" and e["bank"] == bank and e["index"] == index
            and after - 1e-9 <= e["t"] < before]
# Each cooking scene and the decoration end with a celebration, and the next scene comes 2.2 s later.
for n, nxt in [(3, 4), (4, 5), (5, 6), (6, 7), (7, 15)]:
    if n in start and nxt in start:
        laughs = sounds(6, "common", start[n], start[nxt])
        check(len(laughs) == 1 and abs(start[nxt] - laughs[0] - 2.2) < 1e-6,
              f"scene {n}: celebrations {laughs}, scene {nxt} at {start[nxt]}")
if 6 in start and 7 in start:
    s6, s7 = start[6], start[7]
    clicks = sounds(0, after=s6, before=s7)
    check(len(clicks) == 1, f"{len(clicks)} clicks in the frying scene (only the knob clicks): {clicks}")
    pours = sounds(5, after=s6, before=s7)
    drops = sounds(9, after=s6, before=s7)
    check(len(pours) == 1 and len(drops) == 1, f"pour sounds {pours}, drop sounds {drops}")
    if clicks and pours and drops:
        knob, bottle, drop = clicks[0], pours[0] - 0.3, drops[0]
        check(bottle - knob >= 0.8 - 1e-6, f"the bottle took a touch {bottle - knob:.3f} s after the knob")
        oil = [e for e in events if e["ev"] == "sound" and e["bank"] == "game" and e["index"] == 18 and s6 <= e["t"] < s7]
        check(len(oil) == 1 and abs(oil[0]["t"] - bottle - 2.0) < 1e-6 and oil[0]["loops"] == 3,
              f"the oil's sound 2 s after the bottle, three times: {oil}")
        arrows = sounds(14, after=bottle + 0.1, before=s7)
        check(bool(arrows) and abs(arrows[0] - bottle - 3.0) < 1e-6, f"the sausage's arrow 3 s after the bottle: {arrows}")
        check(drop - bottle >= 3.2 - 1e-6, f"the sausage dropped {drop - bottle:.3f} s after the bottle")
        laugh = sounds(6, "common", drop, s7)
        check(bool(laugh) and abs(laugh[0] - drop - 3.5) < 1e-6, f"the clear 3.5 s after the drop: {laugh}")
        check(abs(s7 - drop - 5.7) < 1e-6, f"the decoration {s7 - drop:.3f} s after the drop")
if bad:
    print("\n".join(f"  {sys.argv[2]}: {b}" for b in bad))
    sys.exit(1)
PY
  for f in 01_choice 05_stirring 09_rolling 12_oil_pouring 14_in_the_oil 18_sauce 21_ending; do
    [ -s "${shots}$f.png" ] || fail "$locale: no screenshot $f"
  done
}

# One run on each driver path: the batter's particles only where the driver is hardware.
play en-US en_ --software-gpu
play ko-KR ko_ --hardware-gpu
echo "ok (screenshots in $out)"
