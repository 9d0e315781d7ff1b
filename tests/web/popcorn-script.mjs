// The script of the desktop popcorn-ending e2e, with the picture shared twice after the background photo,
// read by both builds: the browser popcorn test plays it, and so does bench/web_figures.mjs for the frame cost
// of each scene. "# gesture" marks the taps the browser test makes as the browser's own touches: a file
// chooser and a share sheet open only on a user's gesture, which a touch event made by the page is not.
export const script = `
wait 1.5
screenshot title.png
tap 240 400
wait 4.75
screenshot choice.png
# the popcorn card, then the recipe: knob, butter spread over the pan, corn, salt
tap 240 110
wait 1.0
screenshot scene1.png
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
screenshot decoration.png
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
screenshot ending-opens.png
wait 2.2
screenshot ending-open.png
# three bites
tap 200 230
wait 0.3
tap 250 270
wait 0.3
tap 170 300
wait 0.3
screenshot ending-bitten.png
# drawing mode: a red stroke, then a heart sticker from the chooser
tap 144 672
wait 0.3
drag 60 470 420 450 0.5
wait 0.2
screenshot ending-stroke.png
tap 191 682
wait 0.3
screenshot ending-sticker-chooser.png
tap 200 100
wait 0.3
tap 360 380
wait 0.3
screenshot ending-sticker.png
# out of drawing mode (the drawing is baked), then the photo
tap 432 672
wait 0.3
screenshot ending-baked.png
tap 432 672
wait 0.3
screenshot ending-photo-saved.png
# a photo from the library behind the dish, then the picture shared (saved again and handed on), twice
tap 240 672  # gesture
wait 1.0
screenshot ending-background.png
tap 336 672  # gesture
wait 0.3
tap 336 672  # gesture
wait 0.3
# replay
tap 48 672
wait 1.5
screenshot ending-replayed.png
quit
`;
