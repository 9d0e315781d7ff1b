#!/usr/bin/env bash
# Popcorn played by touch alone to the ending against the bundled server: three bites, a stroke and a
# sticker in drawing mode, the drawing baked, a photo saved, a background photo picked (--pick-photo), and
# replay back to the snack cards. The trace shows scenes 0 1 2 15 0, the ending's sounds, three bites, the
# saved-photo toast and scan; the saved PNG is the picture without the main row, with the bites and strokes.
# Usage: popcorn_ending.sh <bin dir> <source dir>   (POMI_E2E_SHOTS=DIR keeps the screenshots and the photo)
set -uo pipefail
bin="$1"
src="$2"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/recipes.sh"
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is needed to read the pictures"; exit 0; }
start_server

shots="${POMI_E2E_SHOTS:-$work}"
mkdir -p "$shots"

# The "photo library": one landscape picture, teal with a yellow band at its left end.
python3 -c "
import sys; sys.path.insert(0, '$(dirname "$0")/lib'); import png
png.save('$work/library.png', 1600, 600, lambda x, y: (240, 200, 40) if x < 200 else (30, 160, 160))"

{
  title_to_choice
  popcorn_cook
  popcorn_to_decoration
  cat <<SCRIPT
# decoration: container 7 and one loose item dragged to the corn's right, then the next button
tap 70 70
wait 0.4
tap 408 182
wait 0.5
tap 195 70
wait 0.4
tap 298 72
wait 0.4
drag 240 240 340 250 0.4
wait 0.2
tap 405 695
wait 2.3
screenshot $shots/ending-opens.png
wait 2.2
screenshot $shots/ending-open.png
SCRIPT
  ending_play "$shots/"
  cat <<SCRIPT
wait 1.5
screenshot $shots/ending-replayed.png
quit
SCRIPT
} >"$work/play.txt"
trace="$work/trace.jsonl"
"$bin/pomi-kitchen" --headless --seed 11 --ad-fill 0 --server "$url" --data-dir "$work/data" \
  --pick-photo "$work/library.png" --script "$work/play.txt" --trace "$trace" --log "$work/log.txt" \
  >"$work/out.log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc"

scenes=$(grep -o '"ev":"scene","n":[0-9]*' "$trace" | sed 's/.*://' | tr '\n' ' ')
[ "$scenes" = "0 1 2 15 0 " ] || fail "scenes '$scenes', wanted '0 1 2 15 0 '"
t_of() { grep -m1 "$1" "$trace" | sed -E 's/^\{"t":([0-9.eE+-]+),.*/\1/'; }
t15=$(t_of '"ev":"scene","n":15}')
tsaved=$(t_of '"ev":"toast","text":"File saved! ')
[ -n "$tsaved" ] || fail "no saved-photo toast: $(grep '"toast"' "$trace" | head -3)"
count() { awk -v from="$1" -v to="$2" -v pat="$3" 'index($0, pat) { t = $0; sub(/^\{"t":/, "", t); sub(/,.*/, "", t); if (t + 0 >= from && t + 0 < to) n++ } END { print n + 0 }' "$trace"; }
# The ending opens with game sound 2 and music 1, then the rank sound.
[ "$(count "$t15" "$t15 + 0.001" '"ev":"sound","bank":"game","index":2,')" -eq 1 ] || fail "no game sound 2 as the ending opens"
[ "$(count "$t15" "$t15 + 0.001" '"ev":"music","index":1,')" -eq 1 ] || fail "no ending music as the ending opens"
# Three bites (game sound 4 each); the stroke and the sticker bite nothing.
bites=$(count "$t15" "$tsaved" '"ev":"sound","bank":"game","index":4,')
[ "$bites" -eq 3 ] || fail "$bites bites between the ending and the photo, wanted 3"

path=$(grep -m1 '"ev":"toast","text":"File saved! ' "$trace" | sed -E 's/.*"File saved! ([^"]*)".*/\1/')
echo "$path" | grep -qE '^/sdcard/ROZIVEDID/[0-9]{13}\.png$' || fail "photo path '$path'"
grep -q "\"ev\":\"file\",\"op\":\"scan\",\"path\":\"$path\"" "$trace" || fail "the photo was not handed to the media scan"
photo="$work/data/sdcard/${path#/sdcard/}"
[ -s "$photo" ] || fail "no file at $photo"
cp "$photo" "$shots/saved-photo.png"
grep -q '"ev":"toast","text":"File save failed!"' "$trace" && fail "a save failed"

for png in ending-opens ending-open ending-bitten ending-stroke ending-sticker-chooser ending-sticker ending-baked \
           ending-photo-saved ending-background ending-replayed; do
  [ -s "$shots/$png.png" ] || fail "no $png screenshot"
done

python3 - "$(dirname "$0")/lib" "$photo" "$shots" <<'PY' || fail "the pictures are not what the player made"
import sys
sys.path.insert(0, sys.argv[1])
import png
w, h, photo = png.load(sys.argv[2])
shot = lambda name: png.load(sys.argv[3] + '/' + name + '.png')[2]
assert (w, h) == (480, 800), f"photo is {w} x {h}"
near = lambda a, b, d=6: all(abs(p - q) <= d for p, q in zip(a, b))
opened, bitten, baked, background = shot('ending-open'), shot('ending-bitten'), shot('ending-baked'), shot('ending-background')
# The bites took pixels off the dish, in the photo too.
for x, y in [(200, 230), (250, 270), (170, 300)]:
    assert not near(opened(x, y), bitten(x, y), 20), f"no bite at {x},{y}: {opened(x, y)} {bitten(x, y)}"
    assert near(photo(x, y), bitten(x, y)), f"bite at {x},{y} not in the photo"
# The stroke (red) and the sticker are baked and in the photo.
r, g, b = photo(240, 460)
assert r > 180 and g < 90 and b < 90, f"no red stroke in the photo at 240,460: {(r, g, b)}"
assert not near(photo(360, 380), bitten(360, 380), 20), "no sticker in the photo at 360,380"
# The photo is the baked screen above the main row and the table under it, without the buttons.
bad = sum(1 for y in range(0, 615, 3) for x in range(0, 480, 3) if not near(photo(x, y), baked(x, y)))
assert bad == 0, f"{bad} sampled pixels above the buttons differ from the screen"
for x in (48, 144, 240, 336, 432):
    assert not near(photo(x, 672), baked(x, 672), 20), f"button at {x} is in the photo"
# The picked photo lies behind the dish, turned by 90 degrees: teal where the chef and table were, its
# yellow left end along the top.
for (x, y), want in [((30, 400), (30, 160, 160)), ((30, 60), (240, 200, 40))]:
    assert near(background(x, y), want, 8), f"background at {x},{y} is {background(x, y)}, not the photo's {want}"
print("pictures ok")
PY
echo "ok"
