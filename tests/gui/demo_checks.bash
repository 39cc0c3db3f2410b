# What a screenshot of the demo scene (tools/DemoScene.h) at 1280x720 must show,
# as png_check.py checks; sourced by the window tests.
# Boxes are x0 y0 x1 y1 in pixels from the top-left.
DEMO_CHECKS=(
    "size 1280 720"
    "mean background-bottom-left 0 690 40 720 25 31 51 3"
    "mean background-top-right 1240 0 1280 30 25 31 51 3"
    "mean magenta-sprite 1010 490 1070 550 255 0 255 4"
    "mean green-sprite 985 125 1025 160 51 204 85 4"
    # half-transparent blue over green, and over the background
    "mean glass-over-green 1045 175 1090 230 51 153 170 6"
    "mean glass-over-background 1110 250 1145 280 38 66 153 6"
    # the lit cube's middle is red whichever way it has turned
    "count cube 200 200 280 280 40 255 0 70 0 70 6000"
    # the orange square behind the cube: hidden where the cube is, seen beyond its reach
    "most behind-cube-hidden 290 235 300 255 200 255 100 170 0 40 0"
    "mean behind-cube-seen 375 215 386 295 255 136 0 4"
    "count disc 200 520 280 560 100 255 0 255 0 110 2500"
    # text in three scripts: enough ink in its colour, and background between the strokes
    "count latin-text 420 95 860 185 200 255 200 255 200 255 3000"
    "most latin-text-not-a-block 420 95 860 185 200 255 200 255 200 255 20000"
    "count cyrillic-text 500 260 780 345 60 150 190 255 220 255 2000"
    "most cyrillic-text-not-a-block 500 260 780 345 60 150 190 255 220 255 15000"
    "count chinese-text 550 415 730 505 220 255 150 220 0 100 2000"
    "most chinese-text-not-a-block 550 415 730 505 220 255 150 220 0 100 12000"
)
# the yellow line a drag along y = 620 from x = 440 to 840 leaves
DEMO_LINE_DRAWN="count drag-line 450 610 830 631 200 255 150 255 0 120 1500"
DEMO_NO_LINE="most no-drag-line 450 610 830 631 200 255 150 255 0 120 50"
