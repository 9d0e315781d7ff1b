# The soup's play from the snack cards to its decoration scene, settled, written out stroke by stroke:
# scene 11 (the knife, the onion sliced and chopped, the taste picture, the taste's vegetable), scene 12
# (knob, oil, both dishes tipped and stirred), scene 13 (knob, butter, water, cream, the ladle, both dishes).
# Usage: soup_play.py TASTE [SHOTS]   (TASTE 0 mushroom, 1 potato, 2 broccoli; SHOTS a screenshot prefix)
import math, sys
taste, shots = int(sys.argv[1]), sys.argv[2] if len(sys.argv) > 2 else ""
lines = []
def say(*cmd): lines.append(" ".join(str(c) for c in cmd))
def shot(name):
    if shots: say("screenshot", f"{shots}{name}.png")
def wait(s): say("wait", s)
def move(x, y): say("move 0", round(x, 2), round(y, 2))

# The finger holds the knife 30 units below its pivot; each stroke starts above the cut line's middle and
# goes down in moves of 20 through the line's picture (40 x 140 from the line's place).
GRIP = 30
knife = [415, 370]
def strokes(cuts):
    for lx, ly in cuts:
        x = lx + 20
        for y in [ly - 30] + list(range(ly - 10, ly + 91, 20)):
            move(x, y + GRIP)
            knife[:] = [x, y]
def grip(): say("down 0", knife[0], knife[1] + GRIP)
def line(x0, y, step, n): return [(x0 + step * c, y) for c in range(n)]

# From the snack cards, settled: the soup card at the bottom.
say("tap 240 665")
wait(1.0)
shot("02_onion")
grip()
strokes(line(245, 345, -23, 5))
shot("03_onion_sliced")
wait(0.6)
strokes(line(224, 335, -32, 4))
shot("04_onion_chopped")
say("up 0", knife[0], knife[1] + GRIP)
wait(0.8)
shot("05_tastes")
say("tap", 45 + 135 * taste + 65, 75)
wait(0.7)
shot("06_vegetable")
if taste == 0:
    grip(); strokes(line(240, 335, -16, 5))
elif taste == 2:
    grip(); strokes(line(230, 335, -32, 4))
else:
    # The peeler's blade is 40 units above the finger: columns of moves down over the potato.
    say("down 0 230 450")
    for col in range(6):
        x = 170 + 22 * col
        move(x, 370)
        for y in range(380, 521, 15): move(x, y)
        if col == 1: shot("07_peeling")
    # The peeler stays where it is let go, also for the next soup: it goes back to its place first.
    say("move 0 400 500"); say("move 0 230 450"); say("up 0 230 450")
    wait(2.6)
    shot("08_peeled")
    knife[:] = [415, 370]
    grip()
    strokes(line(250, 340, -25, 5))
    wait(0.6)
    strokes(line(230, 340, -28, 5))
shot("09_cut")
say("up 0", knife[0], knife[1] + GRIP)
wait(1.2)
shot("10_clear")
wait(2.5)

# Scene 12: knob, oil, the onion's dish; the paddle held 100 units above its working point, stirred round
# the pan's floor; the taste's dish 2 s after the onion is fried, then stirred again.
say("tap 470 650"); wait(1.2)
shot("11_oil")
say("tap 380 190"); wait(1.5)
shot("12_oil_drops")
wait(2.0)
say("tap 75 115"); wait(1.0)
shot("13_onion_in_pan")
paddle = [240, 300]
turn = [0]
def stir(n, cx, cy, rx, ry, hold, shot_at=None, name=None):
    say("down 0", paddle[0], paddle[1] - hold)
    for i in range(n):
        a = 0.35 * turn[0]; turn[0] += 1
        paddle[:] = [cx + rx * math.cos(a), cy + ry * math.sin(a)]
        move(paddle[0], paddle[1] - hold)
        if i == shot_at: shot(name)
    say("up 0", round(paddle[0], 2), round(paddle[1] - hold, 2))
stir(190, 240, 320, 90, 70, 100, 90, "14_stirring_onion")
shot("15_onion_fried")
wait(2.6)
shot("16_taste_dish")
say("tap 75 115"); wait(1.0)
stir(190, 240, 320, 90, 70, 100, 60, "17_stirring_vegetable")
shot("18_vegetable_fried")
wait(2.3)
shot("19_clear")
wait(2.2)

# Scene 13: knob, butter, water, cream; the ladle held 100 units above its working point, stirred in the
# pot; the dish of fried onion, then of the taste's vegetable; the lid.
say("tap 470 650"); wait(1.0)
say("tap 355 165"); wait(1.4)
shot("20_water")
say("tap 375 115"); wait(3.1)
say("tap 346 135"); wait(1.0)
shot("21_cream")
wait(2.1)
paddle[:] = [310, 270]
stir(130, 240, 390, 110, 50, 100, 70, "22_ladle")
wait(0.8)
shot("23_soup_dish")
say("tap 375 115"); wait(1.0)
say("tap 375 115"); wait(1.2)
shot("24_lid")
wait(4.0)
print("\n".join(lines))
