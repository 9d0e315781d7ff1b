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
command -v python3 >/dev/null 2>&1 || { echo "SKIP: python3 is needed to read the pictures"; exit 0; }
start_server

shots="${POMI_E2E_SHOTS:-$work}"
mkdir -p "$shots"

# PNG reading and writing without libraries (stdlib zlib only).
cat >"$work/png.py" <<'PY'
import struct, zlib
def save(path, w, h, pixel):
    raw = b''.join(b'\0' + b''.join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))
    chunk = lambda t, c: struct.pack('>I', len(c)) + t + c + struct.pack('>I', zlib.crc32(t + c))
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                           + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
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
    return w, h, lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])
PY
# The "photo library": one landscape picture, teal with a yellow band at its left end.
python3 -c "
import sys; sys.path.insert(0, '$work'); import png
png.save('$work/library.png', 1600, 600, lambda x, y: (240, 200, 40) if x < 200 else (30, 160, 160))"

# Main row buttons (94 x 104 at y 620) are centred at x 48 144 240 336 432, y 672; the tool row (72 x 84 at
# y 640) at x 41 116 191 266 341, y 682; in drawing mode the replay button moves to the photo's place.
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
# three bites
tap 200 230
wait 0.3
tap 250 270
wait 0.3
tap 170 300
wait 0.3
screenshot $shots/ending-bitten.png
# drawing mode: a red stroke, then a heart sticker from the chooser
tap 144 672
wait 0.3
drag 60 470 420 450 0.5
wait 0.2
screenshot $shots/ending-stroke.png
tap 191 682
wait 0.3
screenshot $shots/ending-sticker-chooser.png
tap 200 100
wait 0.3
tap 360 380
wait 0.3
screenshot $shots/ending-sticker.png
# out of drawing mode (the drawing is baked), then the photo
tap 432 672
wait 0.3
screenshot $shots/ending-baked.png
tap 432 672
wait 0.3
screenshot $shots/ending-photo-saved.png
# a photo from the library behind the dish
tap 240 672
wait 1.0
screenshot $shots/ending-background.png
# replay
tap 48 672
wait 1.5
screenshot $shots/ending-replayed.png
quit
SCRIPT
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

python3 - "$work" "$photo" "$shots" <<'PY' || fail "the pictures are not what the player made"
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
