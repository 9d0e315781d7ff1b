#!/usr/bin/env bash
# Popcorn by touch alone, through the real executable against the bundled server: the title, the ad's close
# button, the popcorn card, then scene 1 (the knob, the butter pack, the butter spread over the pan, the corn,
# the salt) until the decoration scene opens. Checks the scene order and the scene's key timings on the
# trace, in English on a software driver and in Korean on a hardware one, and keeps a screenshot of every step in OUT (default <bin>/../e2e/popcorn).
# Usage: popcorn.sh <bin dir> <source dir>
set -uo pipefail
bin="$1"
src="$2"
out="${OUT:-$bin/../e2e/popcorn}"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/recipes.sh"
command -v python3 >/dev/null 2>&1 || fail "python3 is needed to read the trace"
mkdir -p "$out"
start_server

play() {  # play <locale> <shot prefix> <driver flag>
  local locale="$1" shots="$out/$2" driver="$3"
  {
    cat <<SCRIPT
# the title 2.3 s after it shows (the interstitial that opens the kitchen has loaded 1 s after the start),
# then that ad's close button
waitfor 600 screen id=intro
wait 2.3
tap 240 600
waitfor 600 ad action=show kind=interstitial
wait 2
tap 441 39
wait 1
screenshot ${shots}01_choice.png
SCRIPT
    popcorn_cook "$shots"
    cat <<SCRIPT
wait 0.9
screenshot ${shots}08_salt.png
wait 3.0
screenshot ${shots}09_lid_and_steam.png
wait 2.0
screenshot ${shots}10_popping.png
wait 3.3
screenshot ${shots}11_popcorn_sparkles.png
wait 0.6
screenshot ${shots}12_clear_light.png
wait 1.0
screenshot ${shots}13_clear.png
wait 2.5
screenshot ${shots}14_decoration.png
quit
SCRIPT
  } >"$work/play.txt"
  "$bin/pomi-kitchen" --headless --fast --seed 11 --locale "$locale" "$driver" --server "$url" --data-dir "$work/data-$locale" \
    --script "$work/play.txt" --trace "$work/trace-$locale.jsonl" >"$work/out.log" 2>&1 || fail "$locale: exit code $?"
  python3 - "$work/trace-$locale.jsonl" "$locale" <<'PY' || fail "$locale: trace checks"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
bad = []
def check(ok, what):
    if not ok: bad.append(what)
screens = [e["id"] for e in events if e["ev"] == "screen"]
check(screens[:2] == ["intro", "ingame"], f"screens {screens}")
scenes = [e["n"] for e in events if e["ev"] == "scene"]
check(scenes == [0, 1, 2], f"scene order {scenes}")
scene1 = next((e["t"] for e in events if e["ev"] == "scene" and e["n"] == 1), None)
def sounds(index, bank="game", after=None):
    return [e["t"] for e in events if e["ev"] == "sound" and e["bank"] == bank and e["index"] == index
            and (after is None or e["t"] >= after - 1e-9)]
taps = sounds(0, after=scene1)  # the click of each prop, in order: knob, butter pack, corn, salt
check(len(taps) == 4, f"{len(taps)} prop clicks after scene 1 began: {taps}")
if len(taps) == 4 and scene1 is not None:
    knob, butter, corn, salt = taps
    frame = 1 / 60
    def at(index, start, offset, bank="game"):
        ts = [t for t in sounds(index, bank, start) if t < start + offset + 0.5]
        check(bool(ts) and abs(ts[0] - start - offset) < 1e-6,
              f"sound {bank}/{index} {offset} s after {start:.3f}: {[round(t - start, 4) for t in ts]}")
    at(6, butter, frame)     # the butter falls (its 0 s step runs on the next frame)
    at(9, butter, 0.6)       # the lump lands in the pan
    at(14, butter, 0.6)      # and the arrow points at it
    at(12, corn, 0.3)        # the corn pours
    # The script taps the shaker 2.8 s after the corn; it comes at 2.3 s and takes touches 0.3 s later.
    check(2.6 <= salt - corn < 3.0, f"salt tapped {salt - corn:.3f} s after the corn")
    at(12, salt, 0.3)        # the salt shakes
    at(10, salt, 3.5)        # the lid goes on
    at(10, salt + 4, 4.5)    # and comes off at 8.5 s
    pops = sorted(t for i in (19, 20, 21) for t in sounds(i, after=salt))
    check(len(pops) >= 30 and abs(pops[0] - salt - 4.5) < 0.1 and pops[-1] - salt < 4.5 + 2.4,
          f"{len(pops)} pops from {pops[0] - salt if pops else None} to {pops[-1] - salt if pops else None} s")
    at(6, salt, 9.5, "common")  # clearScene: the celebration laughs
    two = next((e["t"] for e in events if e["ev"] == "scene" and e["n"] == 2), None)
    check(two is not None and abs(two - salt - 11.7) < 1e-6, f"scene 2 at {None if two is None else two - salt} s after the salt")
if bad:
    print("\n".join(f"  {sys.argv[2]}: {b}" for b in bad))
    sys.exit(1)
PY
  for f in 01_choice 05_butter_smearing 07_kernels_falling 11_popcorn_sparkles 14_decoration; do
    [ -s "${shots}$f.png" ] || fail "$locale: no screenshot $f"
  done
}

# One run on each driver path: salt particles only where the driver is hardware. They draw from a random
# stream of their own, so the same seed gives the same play on both from the title's tap on: the same
# scenes, sounds (the pops' order) and ads (the interstitial's draw), at the same times after it. (Before
# it, the server's answer comes when it comes.)
play en-US en_ --software-gpu
# E2E_ONE_PLAY: the first only (a run against another server setup, which the driver path does not change).
[ -n "${E2E_ONE_PLAY:-}" ] && { echo "ok (screenshots in $out)"; exit 0; }
play ko-KR ko_ --hardware-gpu
python3 - "$work/trace-en-US.jsonl" "$work/trace-ko-KR.jsonl" <<'PY' || fail "the two drivers' plays differ"
import json, sys
def events(path):
    trace = [json.loads(l) for l in open(path)]
    start = next(e["t"] for e in trace if e["ev"] == "screen" and e["id"] == "ingame")
    return [(round(e["t"] - start, 6), e["ev"], json.dumps({k: v for k, v in e.items() if k not in ("t", "ev")}, sort_keys=True))
            for e in trace if e["t"] >= start and e["ev"] in ("scene", "sound", "music", "ad", "popup")]
a, b = events(sys.argv[1]), events(sys.argv[2])
diff = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), None)
if diff is not None or len(a) != len(b):
    i = diff if diff is not None else min(len(a), len(b))
    print(f"  {len(a)} and {len(b)} events; first difference at {i}: {a[i:i + 1]} / {b[i:i + 1]}")
    sys.exit(1)
PY
echo "ok (screenshots in $out)"
