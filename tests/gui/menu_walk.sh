#!/usr/bin/env bash
# The game in a real X window (its own Xvfb, Mesa's software GL, no sound
# card), walked through as a player does with xdotool: the splash, the first
# start's language menu (English), the main menu, Start, a game, Escape to the
# pause menu, its main-menu button, Escape to the exit confirmation and its
# yes button, which must end the program by itself with exit code 0.
# The program writes a picture of every screen once it has settled (--screens)
# and logs it; each step waits for that line or for frames drawn, never for the
# clock, and every wait has its limit. The pictures stay in the build folder's
# gui-screens/.
# usage: menu_walk.sh PATH-TO-BRASCOTTO
set -u
program=${1:?usage: menu_walk.sh PATH-TO-BRASCOTTO}
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool python3 awk timeout; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

screens=$(cd "$(dirname "$program")" && pwd)/gui-screens
rm -rf "$screens"
mkdir -p "$screens"
source "$here/common.bash"
source "$here/walk.bash"
W=1280 H=720
start_xvfb "${W}x${H}" || exit 1
start_game "$screens"

# Boxes are pixels from the top-left of the 1280 x 720 window, where the UI
# camera shows 40 pixels a unit with (0, 0) in the middle.
# the logo's gold name at the top; cream words on buttons
logo="count logo-name 540 30 820 100 200 255 150 235 20 120 1500"
# the splash is pictured once its logo has landed, over part of the cloth
if shot SHOWING_SPLASH; then
    check splash "count tablecloth-red 0 0 1280 720 150 235 10 80 0 70 150000" \
        "count tablecloth-cream 0 0 1280 720 230 255 215 250 170 230 60000"
fi
if shot SHOWING_INITIAL_LANGUAGE_MENU; then
    check "language menu" "$logo" \
        "count union-flag-blue 265 310 330 355 0 40 20 70 80 130 250" \
        "count german-flag-gold 530 410 595 430 230 255 180 230 0 40 300" \
        "count words 330 310 1030 510 230 255 220 255 180 230 2000" \
        "count board-rim 200 200 1080 680 230 255 210 240 130 190 3000"
    click 0.29375 0.5389
fi
if shot SHOWING_MAIN_MENU; then
    check "main menu" "$logo" \
        "count start-green 500 265 780 335 50 130 120 200 30 100 8000" \
        "count start-word 560 270 720 330 230 255 220 255 180 230 300" \
        "count statistics-tomato 510 350 770 400 170 255 60 120 20 70 4000"
    click 0.5 0.5778
fi
if shot SHOWING_GAME; then
    check game "most no-logo 540 30 820 100 200 255 150 235 20 120 200" \
        "count chef-hat 1024 504 1280 720 235 255 235 255 235 255 2000" \
        "count pause-button 1160 80 1270 170 90 170 50 110 20 70 1000"
    escape
fi
if shot SHOWING_PAUSE_MENU; then
    check "pause menu" "$logo" \
        "count resume-green 500 300 780 350 50 130 120 200 30 100 6000" \
        "count words 500 300 780 530 230 255 220 255 180 230 1000"
    click 0.5 0.3444
fi
if shot SHOWING_MAIN_MENU 2; then
    check "main menu again" "$logo" "count start-green 500 265 780 335 50 130 120 200 30 100 8000"
    escape
fi
if shot SHOWING_EXIT_CONFIRM; then
    check "exit confirmation" "$logo" \
        "count yes-red 410 420 610 470 120 200 10 50 10 50 5000" \
        "count no-green 670 420 870 470 50 130 120 200 30 100 5000" \
        "count question 420 295 860 365 200 255 150 235 20 120 800"
    click 0.3969 0.3833
fi

# yes ends the program by itself
wait_exit
grep -q '^flow: SHOWING_EXIT_CONFIRM$' "$log" || fail "the flow never reached the exit confirmation"

if ((failures)); then
    echo "-- log:"
    grep -v '^ALSA lib' "$log"
    echo "$failures failures; pictures in $screens"
    exit 1
fi
echo "menu walk passed; pictures in $screens"
