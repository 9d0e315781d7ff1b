#!/usr/bin/env bash
# The hotdog's preparation by touch alone, through the real executable against the bundled server: the
# title, the ad's close button, the hotdog card, then scene 3 (milk, wheat flour, corn flour, sugar, pepper,
# two eggs, the paddle stirred over the bowl), scene 4 (the sausage dragged through the batter) and scene 5
# (rolled in the crumbs) until the deep-frying scene opens. Checks the scene order and the scenes' key
# timings on the trace, in English on a software driver and in Korean on a hardware one, and keeps a
# screenshot of every step in OUT (default <bin>/../e2e/hotdog_prep). No ad fills (--ad-fill 0), so no
# interstitial stands over a scene.
# Usage: hotdog_prep.sh <bin dir> <source dir>
set -uo pipefail
bin="$1"
src="$2"
out="${OUT:-$bin/../e2e/hotdog_prep}"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/recipes.sh"
command -v python3 >/dev/null 2>&1 || fail "python3 is needed to read the trace"
mkdir -p "$out"
start_server

play() {  # play <locale> <shot prefix> <driver flag>
  local locale="$1" shots="$out/$2" driver="$3"
  {
    title_to_choice
    cat <<SCRIPT
screenshot ${shots}01_choice.png
# the hotdog card
tap 240 295
wait 2.5
screenshot ${shots}02_milk.png
tap 380 200
wait 0.8
screenshot ${shots}03_milk_pouring.png
wait 2.1
tap 385 200
wait 0.8
screenshot ${shots}04_wheat.png
wait 2.6
tap 415 200
wait 0.8
screenshot ${shots}05_corn_flour.png
wait 2.6
tap 328 177
wait 0.8
screenshot ${shots}06_sugar.png
wait 2.1
tap 300 220
wait 0.8
screenshot ${shots}07_pepper.png
wait 1.6
tap 300 185
wait 1.1
screenshot ${shots}08_egg_cracking.png
wait 0.3
screenshot ${shots}09_egg_falling.png
wait 0.3
tap 300 185
wait 1.7
screenshot ${shots}10_two_eggs.png
wait 0.7
screenshot ${shots}11_paddle.png
# the paddle's handle; its point lies 100 below the finger and must stay over the bowl
drag 310 255 150 300 0.5
drag 150 300 330 350 0.5
screenshot ${shots}12_batter_lumpy.png
drag 330 350 160 260 0.5
drag 160 260 320 300 0.5
drag 320 300 200 330 0.5
screenshot ${shots}13_batter_smooth.png
wait 1.0
screenshot ${shots}14_clear.png
wait 2.6
screenshot ${shots}15_sausage.png
# the sausage's middle; its point (the stick's end in the batter) lies 85 left of and 85 below the finger
drag 365 315 300 330 0.5
drag 300 330 420 340 0.5
drag 420 340 310 360 0.5
screenshot ${shots}16_dipping.png
drag 310 360 410 330 0.5
drag 410 330 320 350 0.5
screenshot ${shots}17_dipped.png
wait 3.6
screenshot ${shots}18_tray.png
# the sausage at its home on the tray; its point lies 85 left of and 85 below the finger
drag 315 295 200 330 0.5
drag 200 330 340 350 0.5
drag 340 350 220 320 0.5
screenshot ${shots}19_crumbs_half.png
drag 220 320 330 340 0.5
drag 330 340 210 330 0.5
drag 210 330 330 310 0.5
drag 330 310 250 330 0.5
screenshot ${shots}20_crumbed.png
wait 3.6
screenshot ${shots}21_deep_frying.png
quit
SCRIPT
  } >"$work/play.txt"
  "$bin/pomi-kitchen" --headless --fast --seed 11 --ad-fill 0 --locale "$locale" "$driver" --server "$url" --data-dir "$work/data-$locale" \
    --script "$work/play.txt" --trace "$work/trace-$locale.jsonl" >"$work/out.log" 2>&1 || fail "$locale: exit code $?"
  cp "$work/trace-$locale.jsonl" "$out/"
  python3 - "$work/trace-$locale.jsonl" "$locale" <<'PY' || fail "$locale: trace checks"
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
bad = []
def check(ok, what):
    if not ok: bad.append(what)
screens = [e["id"] for e in events if e["ev"] == "screen"]
check(screens[:2] == ["intro", "ingame"], f"screens {screens}")
scenes = [e["n"] for e in events if e["ev"] == "scene"]
check(scenes == [0, 3, 4, 5, 6], f"scene order {scenes}")
start = {n: next((e["t"] for e in events if e["ev"] == "scene" and e["n"] == n), None) for n in (3, 4, 5, 6)}
def sounds(index, bank="game", after=None, before=None):
    return [e["t"] for e in events if e["ev"] == "sound" and e["bank"] == bank and e["index"] == index
            and (after is None or e["t"] >= after - 1e-9) and (before is None or e["t"] < before)]
def at(index, t0, offset, bank="game"):
    ts = [t for t in sounds(index, bank, t0) if t < t0 + offset + 0.5]
    check(bool(ts) and abs(ts[0] - t0 - offset) < 1e-6,
          f"sound {bank}/{index} {offset} s after {t0:.3f}: {[round(t - t0, 4) for t in ts]}")
laughs = sounds(6, "common")  # clearScene: the celebration laughs
if None not in start.values():
    taps = sounds(0, after=start[3], before=start[4])
    # milk, wheat, corn flour, sugar, pepper, two eggs, then the paddle once for each of the four drags
    # that stir it (the fifth begins after it has left)
    check(len(taps) == 11, f"{len(taps)} clicks in scene 3: {taps}")
    if len(taps) >= 7:
        milk, wheat, corn, sugar, pepper, egg1, egg2 = taps[:7]
        at(5, milk, 0.3)
        for t in (wheat, corn, sugar, pepper):
            at(12, t, 0.3)
        at(13, egg1, 1.3)
        at(13, egg2, 1.3)
        check(egg2 - egg1 >= 1.6, f"second egg {egg2 - egg1:.3f} s after the first")
    clear3 = next((t for t in laughs if start[3] <= t < start[4]), start[4])
    stirred = sounds(2, after=start[3], before=clear3)  # the celebration sounds 2 as well
    check(len(stirred) == 1, f"sound 2 (batter done) {stirred}")
    stir = sorted(sounds(6, after=start[3], before=start[4]) + sounds(7, after=start[3], before=start[4]))
    check(len(stir) == 4, f"{len(stir)} stirring sounds in scene 3 (moves 1, 31, 61, 91)")
    for n, moves in ((3, None), (4, 5), (5, 7)):
        clear = [t for t in laughs if start[n] <= t < start[n + 1]]
        check(len(clear) == 1 and abs(start[n + 1] - clear[0] - 2.2) < 1e-6, f"scene {n}: clear {clear}, next at {start[n + 1]}")
        if n == 3 and stirred and clear:
            check(abs(clear[0] - stirred[0] - 1.0) < 1e-6, f"batter done {stirred[0]}, clear {clear[0]}")
        if moves is not None:
            s = sorted(sounds(6, after=start[n], before=start[n + 1]) + sounds(7, after=start[n], before=start[n + 1]))
            check(len(s) == moves, f"{len(s)} stirring sounds in scene {n}, wanted {moves}")
            check(not sounds(0, after=start[n], before=start[n + 1]), f"a click in scene {n}")
if bad:
    print("\n".join(f"  {sys.argv[2]}: {b}" for b in bad))
    sys.exit(1)
PY
  for f in 01_choice 03_milk_pouring 04_wheat 13_batter_smooth 16_dipping 19_crumbs_half 21_deep_frying; do
    [ -s "${shots}$f.png" ] || fail "$locale: no screenshot $f"
  done
}

# One run on each driver path: flour and sugar particles only where the driver is hardware.
play en-US en_ --software-gpu
play ko-KR ko_ --hardware-gpu
echo "ok (screenshots in $out)"
