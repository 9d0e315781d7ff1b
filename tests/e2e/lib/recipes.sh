# Play-script lines shared by the end-to-end scripts and scripts/guided-loop.sh. Each function prints
# script lines; SHOTS (a path prefix), when given, adds a screenshot at each step named as the
# play-throughs keep them. Waits that depend on something outside the game's clock (the version check
# before the title, the title's walk to the kitchen) wait on the trace, not for a number of seconds.
# A waitfor's limit is wall time and only a guard against a hang: 600 s, as a play on a loaded two-core
# machine under the sanitizers may run several times slower than the game's own clock.

shot() {  # shot SHOTS NAME: a screenshot line, or nothing without SHOTS
  [ -z "$1" ] || echo "screenshot $1$2.png"
}

# From the start to the snack cards, settled: the title as soon as it shows, the cards 0.75 s after the
# choice scene opens. Without ad fills the title walks its 4 s to the kitchen.
title_to_choice() {
  cat <<'S'
waitfor 600 screen id=intro
wait 0.77
tap 240 400
waitfor 600 scene n=0
wait 0.75
S
}

# The popcorn card, then scene 1 (knob, butter pack, the butter spread over the pan row by row, corn,
# salt) to the moment the salt is shaken; the scene then runs by itself for 11.7 s to the decoration.
popcorn_cook() {  # popcorn_cook [SHOTS]
  local s="${1:-}"
  cat <<S
tap 240 110
wait 2.5
$(shot "$s" 02_scene)
# the gas knob
tap 470 650
wait 1.0
$(shot "$s" 03_butter_pack)
tap 355 100
wait 0.8
$(shot "$s" 04_butter_in_pan)
# the butter lump, dragged over the pan row by row (each drag starts where the butter lies)
drag 264 260 344 260 0.2
drag 344 260 134 260 0.5
drag 134 260 134 280 0.1
drag 134 280 344 280 0.5
drag 344 280 344 300 0.1
$(shot "$s" 05_butter_smearing)
drag 344 300 134 300 0.5
drag 134 300 134 320 0.1
drag 134 320 344 320 0.5
drag 344 320 344 340 0.1
drag 344 340 134 340 0.5
drag 134 340 134 360 0.1
drag 134 360 344 360 0.5
wait 0.6
$(shot "$s" 06_corn_container)
tap 376 153
wait 1.2
$(shot "$s" 07_kernels_falling)
wait 1.6
tap 330 130
S
}

# After popcorn_cook: the decoration scene, settled.
popcorn_to_decoration() {
  cat <<'S'
waitfor 600 scene n=2
wait 1.3
S
}

# The egg card, scene 8 (the egg box three times, salt, the whisk round the bowl) and scene 9 (knob, oil,
# the bowl, the paddle round the pan) to the decoration, settled.
egg_cook() {  # egg_cook [SHOTS]
  local s="${1:-}"
  cat <<S
tap 240 480
wait 1.2
$(shot "$s" 02_egg_box)
# scene 8: the egg box (home 200, 130) three times, each time it takes touches again 1.6 s later
tap 300 185
wait 1.15
$(shot "$s" 03_egg_carried)
wait 0.55
tap 300 185
wait 1.45
$(shot "$s" 04_egg_breaking)
wait 0.25
tap 300 185
wait 2.3
$(shot "$s" 05_salt_shaker)
# the salt shaker (pivot at its home 310, 190), then the whisk 2.9 s later
tap 310 190
wait 0.8
$(shot "$s" 06_salting)
wait 2.3
$(shot "$s" 07_whisk)
# the whisk by its handle, round the bowl: 80 movements over the bowl finish the mixture
drag 310 250 250 250 0.5
$(shot "$s" 08_whisking)
drag 250 250 330 250 0.5
drag 330 250 250 260 0.5
$(shot "$s" 09_mixture)
wait 3.7
$(shot "$s" 10_gas_range)
# scene 9: the gas knob, the oil bottle (pivot at its home 350, 190), the bowl
tap 470 650
wait 1.0
$(shot "$s" 11_oil_bottle)
tap 380 190
wait 1.3
$(shot "$s" 12_oil_pouring)
wait 1.7
$(shot "$s" 13_bowl)
wait 0.3
tap 370 100
wait 0.6
$(shot "$s" 14_omelet)
wait 1.1
$(shot "$s" 15_paddle)
# the paddle by its handle (its point 150 below the finger), round the pan: 140 movements and the omelet is gone
drag 240 150 160 120 0.5
drag 160 120 320 180 0.5
$(shot "$s" 16_stirring)
drag 320 180 180 200 0.5
drag 180 200 300 110 0.5
$(shot "$s" 17_pieces)
drag 300 110 200 160 0.5
drag 200 160 320 150 0.5
$(shot "$s" 18_omelet_gone)
wait 1.0
$(shot "$s" 19_clear)
wait 4
S
}

# N finger moves back and forth between X1 and X2 on row Y (the finger already down).
strokes() {  # strokes N X1 X2 Y
  local n="$1" x1="$2" x2="$3" y="$4" i
  for ((i = 0; i < n; i++)); do
    if ((i % 2 == 0)); then echo "move 0 $x1 $y"; else echo "move 0 $x2 $y"; fi
  done
}

# The hotdog card, the batter (seven ingredients, each as soon as it listens, and the paddle), the sausage
# dipped, rolled in crumbs and deep fried, to the decoration, settled.
hotdog_cook() {  # hotdog_cook [SHOTS]
  local s="${1:-}"
  cat <<S
# the hotdog card; its first scene comes 0.5 s later
tap 240 295
wait 1
$(shot "$s" 02_batter)
# batter: milk, wheat flour, corn flour, sugar, pepper and the egg twice, each as soon as it listens
tap 380 200
wait 2.95
tap 389 200
wait 3.45
tap 419 200
wait 3.45
$(shot "$s" 03_flours)
tap 332 177
wait 2.95
tap 304 225
wait 2.45
tap 304 185
wait 1.65
tap 300 185
wait 2.4
$(shot "$s" 04_paddle)
# the paddle stirred over the bowl
down 0 310 255
$(strokes 60 316 310 255)
$(shot "$s" 05_stirring)
$(strokes 60 316 310 255)
up 0 310 255
wait 3.7
$(shot "$s" 06_dipping)
# the sausage dragged through the batter
down 0 365 315
$(strokes 120 355 325 315)
$(shot "$s" 07_coated)
$(strokes 29 355 325 315)
up 0 325 315
wait 3.7
$(shot "$s" 08_crumbs)
# the battered sausage rolled over the crumbs
down 0 315 295
$(strokes 150 345 315 295)
$(shot "$s" 09_rolling)
$(strokes 50 345 315 295)
up 0 315 295
wait 3.7
$(shot "$s" 10_frying)
# deep frying: the knob, the oil bottle, then the sausage dragged down into the pot
tap 470 650
wait 0.85
$(shot "$s" 11_oil_bottle)
tap 375 135
wait 1.2
$(shot "$s" 12_oil_pouring)
wait 2.15
$(shot "$s" 13_sausage)
down 0 254 174
move 0 254 176
up 0 254 176
wait 1.5
$(shot "$s" 14_in_the_oil)
wait 1.9
$(shot "$s" 15_fried)
wait 0.4
$(shot "$s" 16_clear)
wait 2.3
S
}

# The soup card and one taste (0 mushroom, 1 potato, 2 broccoli) through scenes 11, 12 and 13 to the
# decoration, settled.
soup_cook() {  # soup_cook TASTE [SHOTS]
  python3 "$(dirname "${BASH_SOURCE[0]}")/soup_play.py" "$1" "${2:-}"
}

# On the ending: three bites, a red stroke and a heart sticker in drawing mode, the drawing baked, the
# photo saved, a photo from the library behind the dish (--pick-photo), then replay to the snack cards.
# Main row buttons are centred at x 48 144 240 336 432, y 672; the tool row at x 41 116 191 266 341, y 682;
# in drawing mode the replay button moves to the photo's place.
ending_play() {  # ending_play [SHOTS]
  local s="${1:-}"
  cat <<S
# three bites
tap 200 230
wait 0.3
tap 250 270
wait 0.3
tap 170 300
wait 0.3
$(shot "$s" ending-bitten)
# drawing mode: a red stroke, then a heart sticker from the chooser
tap 144 672
wait 0.3
drag 60 470 420 450 0.5
wait 0.2
$(shot "$s" ending-stroke)
tap 191 682
wait 0.3
$(shot "$s" ending-sticker-chooser)
tap 200 100
wait 0.3
tap 360 380
wait 0.3
$(shot "$s" ending-sticker)
# out of drawing mode (the drawing is baked), then the photo
tap 432 672
wait 0.3
$(shot "$s" ending-baked)
tap 432 672
wait 0.3
$(shot "$s" ending-photo-saved)
# a photo from the library behind the dish
tap 240 672
wait 1.0
$(shot "$s" ending-background)
# replay
tap 48 672
S
}
