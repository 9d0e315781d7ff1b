#!/usr/bin/env bash
# Popcorn played by touch alone against the bundled server, then decorated: container 7, three loose items
# dragged about (one from the far end of the strip, scrolled into view), side food 12; the next button, the
# ending. The trace shows scenes 0 1 2 15, the pop-up sounds and the ending 2.2 s after the next button;
# the dish on the ending's first picture is the one decorated (pixel for pixel below the chef's face).
# Usage: popcorn_decoration.sh <bin dir> <source dir>   (POMI_E2E_SHOTS=DIR keeps the screenshots)
set -uo pipefail
bin="$1"
src="$2"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/recipes.sh"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is needed to compare the screenshots"; exit 0; }
start_server

shots="${POMI_E2E_SHOTS:-$work}"
mkdir -p "$shots"
# Strip buttons are 125 apart from x = 10, centred 60 in; icon i of a category is centred on its grid
# (four columns 110 apart from (78, 72); side foods five columns 96 apart from (50, 60)). A new loose item
# lies at (200, 200), so a drag from (240, 240) takes it.
{
  title_to_choice
  popcorn_cook
  popcorn_to_decoration
  cat <<SCRIPT
screenshot $shots/deco-start.png
# container 7
tap 70 70
wait 0.4
screenshot $shots/deco-pop-containers.png
tap 408 182
wait 0.5
# loose item 2 of category 1, dragged onto the corn's right
tap 195 70
wait 0.4
tap 298 72
wait 0.4
drag 240 240 340 250 0.4
wait 0.2
# loose item 5 of category 2, to the left
tap 320 70
wait 0.4
tap 188 182
wait 0.4
drag 240 240 140 240 0.4
wait 0.2
# side food 12 (button 3 shows at the right edge)
tap 440 70
wait 0.4
screenshot $shots/deco-pop-sidefood.png
tap 242 252
wait 0.5
# the strip scrolled left to category 4, then item 1 dragged down under the container front
drag 400 70 150 70 0.5
wait 1.5
screenshot $shots/deco-strip-scrolled.png
tap 415 70
wait 0.4
tap 188 72
wait 0.4
drag 240 240 250 500 0.5
wait 1.0
screenshot $shots/deco-before-baking.png
dump $work/before.json
tap 405 695
wait 2.5
screenshot $shots/deco-ending-opens.png
wait 2.5
screenshot $shots/deco-after-baking.png
dump $work/after.json
quit
SCRIPT
} >"$work/play.txt"
# The publisher's promoted apps are on this device and running, so no ad-free offer's button lies over the
# strip's right end.
mkdir -p "$work/data"
echo '[{"package": "air.com.oru.PomiBakery", "installed": true, "running": true},
 {"package": "air.com.oru.DinoBath", "installed": true, "running": true}]' >"$work/data/apps.json"
trace="$work/trace.jsonl"
"$bin/pomi-kitchen" --headless --seed 11 --ad-fill 0 --server "$url" --data-dir "$work/data" \
  --script "$work/play.txt" --trace "$trace" >"$work/out.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc"

scenes=$(grep -o '"ev":"scene","n":[0-9]*' "$trace" | sed 's/.*://' | tr '\n' ' ')
[ "$scenes" = "0 1 2 15 " ] || fail "scenes '$scenes', wanted '0 1 2 15 '"
t_of() { grep -m1 "$1" "$trace" | sed -E 's/^\{"t":([0-9.eE+-]+),.*/\1/'; }
t2=$(t_of '"ev":"scene","n":2}')
t15=$(t_of '"ev":"scene","n":15}')

# In scene 2: five pop-ups opened (game sound 0 each), five choices and none for the back (sound 4 each).
count() { awk -v from="$t2" -v to="$t15" -v pat="$1" 'index($0, pat) { t = $0; sub(/^\{"t":/, "", t); sub(/,.*/, "", t); if (t + 0 >= from && t + 0 < to) n++ } END { print n + 0 }' "$trace"; }
opens=$(count '"ev":"sound","bank":"game","index":0,')
choices=$(count '"ev":"sound","bank":"game","index":4,')
[ "$opens" -eq 5 ] || fail "$opens pop-ups opened in scene 2, wanted 5"
[ "$choices" -eq 5 ] || fail "$choices decoration sounds in scene 2, wanted 5"
# The next button's touch starts the celebration; the ending follows 2.2 s later.
clear=$(awk -v from="$t2" '/"ev":"sound","bank":"common"/ { t = $0; sub(/^\{"t":/, "", t); sub(/,.*/, "", t); if (t + 0 > from) { print t; exit } }' "$trace")
[ -n "$clear" ] || fail "no celebration sound after scene 2"
awk -v a="$clear" -v b="$t15" 'BEGIN { d = b - a; exit !(d > 2.18 && d < 2.22) }' || fail "ending at $t15 is not 2.2 s after the next button ($clear)"

# The dump before the next button holds the decorated dish; the one at the ending its baked picture only.
grep -q '"label": "vDeco\[2\]"' "$work/before.json" || fail "three loose items were not on the dish"
grep -q '"label": "vDeco' "$work/after.json" && fail "loose items left after baking"

for png in deco-start deco-pop-containers deco-pop-sidefood deco-strip-scrolled deco-before-baking deco-ending-opens deco-after-baking; do
  [ -s "$shots/$png.png" ] || fail "no $png screenshot"
done
# Same picture of the dish: below the chef's face (y 230) and above the ending's buttons (y 615).
python3 - "$(dirname "$0")/lib" "$shots/deco-before-baking.png" "$shots/deco-after-baking.png" <<'PY' || fail "the baked dish does not look like the decorated one"
import sys
sys.path.insert(0, sys.argv[1])
import png
w, _, a = png.load(sys.argv[2])
_, _, b = png.load(sys.argv[3])
bad = sum(1 for y in range(230, 615) for x in range(w) if any(abs(p - q) > 3 for p, q in zip(a(x, y), b(x, y))))
print(f"{bad} pixels differ in the dish region")
sys.exit(0 if bad == 0 else 1)
PY
echo "ok"
