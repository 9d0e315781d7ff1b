#!/usr/bin/env bash
# The egg dish by touch alone, through the real executable against the bundled server: the title, the egg
# card, scene 8 (three eggs cracked into the bowl, the salt, the whisk dragged round the bowl), scene 9 (the
# gas knob, the oil bottle, the bowl pouring, the paddle dragged round the pan until the omelet has gone),
# the decoration's next button and the ending. Checks the scene order and the scenes' key timings on the
# trace, in English on a software driver and in Korean on a hardware one, and keeps a screenshot of every
# step in OUT (default <bin>/../e2e/egg).
# Usage: egg.sh <bin dir> <source dir>
set -uo pipefail
bin="$1"
src="$2"
out="${OUT:-$bin/../e2e/egg}"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/recipes.sh"
command -v python3 >/dev/null 2>&1 || fail "python3 is needed to read the trace"
mkdir -p "$out"
start_server

play() {  # play <locale> <shot prefix> <driver flag>
  local locale="$1" shots="$out/$2" driver="$3"
  # No ad fills, so the title walks its 4 s to the kitchen. The egg card is the third (y 395 to 565).
  {
    title_to_choice
    shot "$shots" 01_choice
    egg_cook "$shots"
    cat <<SCRIPT
screenshot ${shots}20_decoration.png
# the decoration's next button, and the ending 2.2 s later
tap 405 695
wait 2.5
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
frame = 1 / 60
scenes = [e["n"] for e in events if e["ev"] == "scene"]
check(scenes == [0, 8, 9, 10, 15], f"scene order {scenes}")
def scene(n):
    return next((e["t"] for e in events if e["ev"] == "scene" and e["n"] == n), None)
def sounds(index, bank="game", after=0, before=1e9, loops=None):
    return [e["t"] for e in events if e["ev"] == "sound" and e["bank"] == bank and e["index"] == index
            and after - 1e-9 <= e["t"] < before and (loops is None or e.get("loops") == loops)]
def near(a, b): return abs(a - b) < 1e-6
s8, s9, s10 = scene(8), scene(9), scene(10)
if None not in (s8, s9, s10):
    # Scene 8: three eggs, the salt, then the whisk taken three times; each touch clicks.
    clicks = sounds(0, after=s8, before=s9)
    check(len(clicks) == 7, f"{len(clicks)} clicks in scene 8: {clicks}")
    if len(clicks) == 7:
        eggs, salt = clicks[:3], clicks[3]
        for i, t in enumerate(eggs):
            check(any(near(c - t, 1.3) for c in sounds(13, after=t)), f"egg {i + 1}: no crack 1.3 s after its touch")
        # The shaker comes 2 s after the third egg and takes touches 0.2 s later.
        check(salt - eggs[2] >= 2.2 - 1e-6, f"salt touched {salt - eggs[2]:.3f} s after the third egg")
        check(any(near(c - salt, 0.3) for c in sounds(12, after=salt)), "no salt sound 0.3 s after the shaker's touch")
    whisked = sounds(6, after=s8, before=s9) + sounds(7, after=s8, before=s9)
    check(len(whisked) == 3, f"{len(whisked)} whisking sounds, wanted 3 (counts 1, 31, 61)")
    done = sounds(2, after=s8, before=s9)  # the mixture's, then the celebration's 0.3 s after the clear
    check(len(done) == 2, f"sounds 2 in scene 8: {done}")
    if done:
        laugh = sounds(6, "common", after=done[0], before=s9)
        check(bool(laugh) and near(laugh[0] - done[0], 1), f"scene 8 cleared at {laugh} after the mixture at {done[0]}")
        check(near(s9 - done[0], 1 + 2.2), f"scene 9 {s9 - done[0]:.4f} s after the mixture")
    # Scene 9: the knob clicks; the bottle pours three streams 0.6 s apart and sounds 9 at 1 s; the bowl
    # pours with sound 9 twice; the world drops egg pieces (three sounds 9) and clears 2 s after the omelet.
    knob = sounds(0, after=s9, before=s10)
    check(len(knob) == 1, f"clicks in scene 9: {knob}, only the knob clicks")
    streams = sounds(15, after=s9, before=s10)
    check(len(streams) == 3 and all(near(b - a, 0.6) for a, b in zip(streams, streams[1:])), f"oil streams {streams}")
    if streams:
        oil = streams[0] - 0.6
        check(any(near(t - oil, 1) for t in sounds(9, after=oil, loops=1)), "no oil sound 1 s after the bottle's touch")
        check(streams[0] - (knob[0] if knob else 0) >= 0.9 + 0.6 - 1e-6, "the bottle was touched before it took touches")
    poured = sounds(9, after=s9, before=s10, loops=2)
    check(len(poured) == 1, f"the bowl's sound 9 twice: {poured}")
    if poured:
        pieces = sounds(9, after=poured[0] + 1e-6, before=s10, loops=1)
        laugh = sounds(6, "common", after=poured[0], before=s10)
        check(len(pieces) == 3, f"{len(pieces)} egg-piece sounds, wanted 3 (pieces 5, 10, 15)")
        check(len(laugh) == 1 and near(s10 - laugh[0], 2.2), f"scene 9 cleared at {laugh}, scene 10 at {s10}")
        check(bool(laugh) and bool(pieces) and laugh[0] - pieces[-1] > 2, "cleared before the omelet could have gone")
    s15 = scene(15)
    check(s15 is not None and bool(sounds(2, after=s15 or 0)), "the ending opens with game sound 2")
if bad:
    print("\n".join(f"  {sys.argv[2]}: {b}" for b in bad))
    sys.exit(1)
PY
  for f in 02_egg_box 06_salting 09_mixture 12_oil_pouring 17_pieces 20_decoration 21_ending; do
    [ -s "${shots}$f.png" ] || fail "$locale: no screenshot $f"
  done
}

# One run on each driver path: salt particles only where the driver is hardware.
play en-US en_ --software-gpu
play ko-KR ko_ --hardware-gpu
echo "ok (screenshots in $out)"
