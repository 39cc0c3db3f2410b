#!/usr/bin/env bash
# The game in a real X window (its own Xvfb, Mesa's software GL, no sound
# card), walked through as a player does with xdotool: the splash, the first
# start's language menu (English), the main menu, Start, a game, Escape to the
# pause menu, its main-menu button, Escape to the exit confirmation and its
# yes button, which must end the program by itself with exit code 0.
# The program writes a picture of every screen once it has settled (--screens)
# and logs it; each step waits for that line, never for the clock, and every
# wait has its limit. The pictures stay in the build folder's gui-screens/.
# usage: menu_walk.sh PATH-TO-BRASCOTTO
set -u
program=${1:?usage: menu_walk.sh PATH-TO-BRASCOTTO}
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool python3 timeout; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

screens=$(cd "$(dirname "$program")" && pwd)/gui-screens
rm -rf "$screens"
mkdir -p "$screens"
source "$here/common.bash"
W=1280 H=720

# the X server picks a free display number and writes it once it accepts clients
number=$work/display
: >"$number"
Xvfb -displayfd 3 -screen 0 "${W}x${H}x24" -nolisten tcp 3>"$number" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [[ -s "$number" ]] && break
    sleep 0.1
done
[[ -s "$number" ]] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$number")

log=$work/game.log
timeout -k 5 170 "$program" --screens "$screens" --data-dir "$work/data" --lang en --width $W --height $H >"$log" 2>&1 &
game=$!
wid=$(timeout 40 xdotool search --sync --onlyvisible --name '^Brascotto$' 2>/dev/null | head -n1)
[[ -n "$wid" ]] || { fail "no window within 40 s"; grep -v '^ALSA lib' "$log"; exit 1; }

# shot STATE [NTH]: waits until the NTH picture of STATE is written (the game
# must keep running meanwhile); sets $png to it
shot() {
    local state=$1 nth=${2:-1}
    png=
    for _ in $(seq 600); do
        png=$(grep -o "Screenshot: wrote [^ ]*-$state\\.png" "$log" | sed -n "${nth}p" | cut -d' ' -f3)
        [[ -n "$png" ]] && return 0
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    fail "no picture of $state (number $nth)"
    return 1
}
# click FX FY: the primary button at a point given as fractions of the window from the bottom-left
click() {
    local x y
    x=$(python3 -c "print(round($1 * $W))")
    y=$(python3 -c "print(round((1 - $2) * $H))")
    timeout 5 xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 || fail "xdotool press at $1 $2"
    sleep 0.15
    timeout 5 xdotool mouseup 1 || fail "xdotool release at $1 $2"
}
escape() {
    timeout 5 xdotool windowfocus --sync "$wid" >/dev/null 2>&1
    timeout 5 xdotool key --window "$wid" Escape || fail "xdotool key Escape"
}
check() {
    local what=$1
    shift
    python3 "$here/png_check.py" "$png" "size $W $H" "$@" || fail "the picture of $what"
}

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
for _ in $(seq 200); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game" 2>/dev/null; then
    fail "still running 20 s after yes"
else
    wait "$game"
    rc=$?
    [[ $rc -eq 0 ]] || fail "exit code $rc"
fi
game=
grep -q '^flow: SHOWING_EXIT_CONFIRM$' "$log" || fail "the flow never reached the exit confirmation"

if ((failures)); then
    echo "-- log:"
    grep -v '^ALSA lib' "$log"
    echo "$failures failures; pictures in $screens"
    exit 1
fi
echo "menu walk passed; pictures in $screens"
