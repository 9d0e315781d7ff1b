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
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is needed to compare the screenshots"; exit 0; }
start_server

shots="${POMI_E2E_SHOTS:-$work}"
mkdir -p "$shots"
# Strip buttons are 125 apart from x = 10, centred 60 in; icon i of a category is centred on its grid
# (four columns 110 apart from (78, 72); side foods five columns 96 apart from (50, 60)). A new loose item
# lies at (200, 200), so a drag from (240, 240) takes it.
cat >"$work/play.txt" <<SCRIPT
wait 1.5
tap 240 400
wait 4.75
# the popcorn card, then the recipe: knob, butter spread over the pan, corn, salt
tap 240 110
wait 1.0
tap 470 650
wait 1.0
tap 360 100
wait 0.75
down 0 264 260
move 0 134 260
move 0 164 260
move 0 194 260
move 0 224 260
move 0 254 260
move 0 284 260
move 0 314 260
move 0 344 260
move 0 134 280
move 0 164 280
move 0 194 280
move 0 224 280
move 0 254 280
move 0 284 280
move 0 314 280
move 0 344 280
move 0 134 300
move 0 164 300
move 0 194 300
move 0 224 300
move 0 254 300
move 0 284 300
move 0 314 300
move 0 344 300
move 0 134 320
move 0 164 320
move 0 194 320
move 0 224 320
move 0 254 320
move 0 284 320
move 0 314 320
move 0 344 320
move 0 134 340
move 0 164 340
move 0 194 340
move 0 224 340
move 0 254 340
move 0 284 340
move 0 314 340
move 0 344 340
move 0 134 360
move 0 164 360
move 0 194 360
move 0 224 360
move 0 225 360
up 0 200 300
wait 0.35
tap 377 153
wait 2.7
tap 335 130
wait 13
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
python3 - "$shots/deco-before-baking.png" "$shots/deco-after-baking.png" <<'PY' || fail "the baked dish does not look like the decorated one"
import struct, sys, zlib
def load(path):
    d = open(path, 'rb').read()
    i, idat = 8, b''
    while i < len(d):
        n = struct.unpack('>I', d[i:i + 4])[0]
        t, c = d[i + 4:i + 8], d[i + 8:i + 8 + n]
        i += 12 + n
        if t == b'IHDR': w, h, depth, ctype = struct.unpack('>IIBB', c[:10])
        elif t == b'IDAT': idat += c
    raw, bpp = zlib.decompress(idat), {6: 4, 2: 3}[ctype]
    stride, rows, prev, p = w * bpp, [], bytearray(w * bpp), 0
    for _ in range(h):
        f, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], (prev[x - bpp] if x >= bpp else 0)
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, bpp, rows
w, bpp, a = load(sys.argv[1])
_, bpp2, b = load(sys.argv[2])
bad = 0
for y in range(230, 615):
    for x in range(w):
        if any(abs(a[y][x * bpp + k] - b[y][x * bpp2 + k]) > 3 for k in range(3)): bad += 1
print(f"{bad} pixels differ in the dish region")
sys.exit(0 if bad == 0 else 1)
PY
echo "ok"
