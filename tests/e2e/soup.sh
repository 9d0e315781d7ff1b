#!/usr/bin/env bash
# The soup by touch alone, once per taste, through the real executable against the bundled server: the title,
# the soup card, scene 11 (the knife picked up, the onion sliced and chopped, the taste picture tapped, then
# the mushroom cut, the potato peeled, sliced and chopped, or the broccoli cut), scene 12 (knob, oil, the
# onion's dish tipped into the pan and stirred with the paddle, the taste's dish tipped and stirred), scene
# 13 (knob, butter, water, cream, the ladle stirred in the pot, both dishes tipped), the decoration's next
# button and the ending. Checks the scene order and each scene's key timings on the trace, alternating
# languages and drivers, and keeps a screenshot of every step in OUT (default <bin>/../e2e/soup).
# No ad fills (--ad-fill 0), so no interstitial stands over a scene.
# Usage: soup.sh <bin dir> <source dir>
set -uo pipefail
bin="$1"
src="$2"
out="${OUT:-$bin/../e2e/soup}"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/recipes.sh"
command -v python3 >/dev/null 2>&1 || fail "python3 is needed to write the script and read the trace"
mkdir -p "$out"
start_server


play() {  # play <taste> <locale> <driver flag>
  local taste="$1" locale="$2" driver="$3" shots="$out/taste$1_$2_"
  {
    title_to_choice
    shot "$shots" 01_choice
    soup_cook "$taste" "$shots" || fail "taste $taste: script"
    shot "$shots" 25_decoration
    printf 'tap 405 695\nwait 2.6\n'
    shot "$shots" 26_ending
    echo quit
  } >"$work/play$taste.txt"
  "$bin/pomi-kitchen" --headless --fast --seed 11 --ad-fill 0 --locale "$locale" "$driver" --server "$url" \
    --data-dir "$work/data$taste" --script "$work/play$taste.txt" --trace "$work/trace$taste.jsonl" >"$work/out.log" 2>&1 \
    || fail "taste $taste: exit code $?"
  python3 - "$work/trace$taste.jsonl" "$taste" <<'PY' || fail "taste $taste: trace checks"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
taste = int(sys.argv[2])
bad = []
def check(ok, what):
    if not ok: bad.append(what)
frame = 1 / 60
scenes = [e["n"] for e in events if e["ev"] == "scene"]
check(scenes == [0, 11, 12, 13, 14, 15], f"scene order {scenes}")
start = {e["n"]: e["t"] for e in events if e["ev"] == "scene"}
def sounds(index, lo=0.0, hi=1e9, bank="game", loops=None):
    return [e["t"] for e in events if e["ev"] == "sound" and e["bank"] == bank and e["index"] == index
            and lo - 1e-9 <= e["t"] < hi and (loops is None or e.get("loops") == loops)]
def near(a, b): return a is not None and b is not None and abs(a - b) < 1e-6
if all(n in start for n in (11, 12, 13, 14, 15)):
    s11, s12, s13, s14, s15 = (start[n] for n in (11, 12, 13, 14, 15))
    # Scene 11: every cut sounds once; the choice once; the clear 1 s after the last cut.
    cuts = sounds(3, s11, s12)
    want = 9 + {0: 5, 1: 10, 2: 4}[taste]
    check(len(cuts) == want, f"{len(cuts)} cuts, wanted {want}")
    check(len(sounds(4, s11, s12)) == 1, "the taste picture's sound")
    laugh = sounds(6, s11, s12, "common")
    check(bool(cuts) and bool(laugh) and near(laugh[0], cuts[-1] + 1), f"clear {laugh} after the last cut {cuts[-1:]}")
    check(bool(laugh) and near(s12, laugh[0] + 2.2), f"scene 12 at {s12}, the clear at {laugh}")
    # Scene 12: knob, oil (three drops, the sizzle three times), the dish (sizzle twice), the stirring
    # sounds on moves 50, 100 and 150 of each vegetable, the clear 2 s after the 180th move.
    clicks = sounds(0, s12, s13)
    check(len(clicks) >= 4, f"scene 12 clicks {clicks}")
    if len(clicks) >= 3:
        knob, oil, dish = clicks[:3]
        drops = sounds(15, oil, oil + 3)
        check(len(drops) == 3 and all(near(d - oil, w) for d, w in zip(drops, (0.6, 1.2, 1.8))), f"drops {[d - oil for d in drops]}")
        check(near(next(iter(sounds(9, oil, oil + 2, loops=3)), None), oil + 1), "sound 9 x 3 a second after the oil")
        check(near(next(iter(sounds(9, dish, dish + 1, loops=2)), None), dish + 0.5), "sound 9 x 2 when the onion goes in")
    stirs = sounds(9, s12, s13, loops=1)
    check(len(stirs) == 6, f"{len(stirs)} stirring sounds in scene 12")
    if len(stirs) == 6:
        check(all(near(b - a, 50 * frame) for a, b in zip(stirs[3:5], stirs[4:6])), f"stirring sounds {stirs[3:]}")
        fried = stirs[5] + 30 * frame
        laugh = sounds(6, s12, s13, "common")
        check(bool(laugh) and near(laugh[0], fried + 2), f"scene 12's clear {laugh} 2 s after the 180th move {fried}")
        check(near(s13, fried + 2 + 2.2), f"scene 13 at {s13 - fried} s after the 180th move")
    # Scene 13: the boiling's 999 rounds after the stirring, the lid 1 s and the clear 2 s after the second dish.
    check(len(sounds(18, s13, s14, loops=999)) == 1, "sound 18 x 999 once")
    clicks = sounds(0, s13, s14)
    check(len(clicks) >= 7, f"scene 13 clicks {clicks}")
    if clicks:
        second = clicks[-1]
        check(near(next(iter(sounds(10, second, s14)), None), second + 1), "the lid 1 s after the second dish")
        check(near(s14, second + 2 + 2.2), f"scene 14 at {s14 - second} s after the second dish")
    # The next button, then the ending 2.2 s later.
    laugh = sounds(6, s14, s15, "common")
    check(bool(laugh) and near(s15, laugh[0] + 2.2), f"ending at {s15}, the clear at {laugh}")
if bad:
    print("\n".join(f"  taste {taste}: {b}" for b in bad))
    sys.exit(1)
PY
  for f in 02_onion 05_tastes 09_cut 14_stirring_onion 22_ladle 26_ending; do
    [ -s "${shots}$f.png" ] || fail "taste $taste: no screenshot $f"
  done
}

play 0 ko-KR --hardware-gpu
play 1 en-US --software-gpu
play 2 ko-KR --software-gpu
echo "ok (screenshots in $out)"
