#!/usr/bin/env bash
# The game in a real X window (its own Xvfb, Mesa's software GL, no sound
# card), toured by a player with xdotool through the screens the menu walk
# leaves out: the splash once its logo has landed, the first wave's banner,
# the first game's guide on its first pizza (which the player then cuts along
# the guide), a game with pizzas in the air and the pizza bubble, the pause
# menu and back, the game lost by letting the later pizzas drop, its game-over
# screen (the cut's points and the best score) and menu, the statistics, the loading
# overlay of the sign-in, the achievements and leaderboards pages, and out
# through the exit confirmation. Every picture (--screens) is checked for what
# it must show and kept in the build folder's gui-screens-tour/.
# usage: screen_tour.sh PATH-TO-BRASCOTTO [WIDTHxHEIGHT [DIR]]
#   a size other than 1280x720 (16:9) and a folder of its own serve the
#   screenshots script; the checks scale with the window
set -u
program=${1:?usage: screen_tour.sh PATH-TO-BRASCOTTO [WIDTHxHEIGHT [DIR]]}
size=${2:-1280x720}
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool python3 awk timeout; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
[[ $size =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "FAIL: not a size: $size"; exit 1; }
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

screens=${3:-$(cd "$(dirname "$program")" && pwd)/gui-screens-tour}
rm -rf "$screens"
mkdir -p "$screens"
source "$here/common.bash"
source "$here/walk.bash"
W=${BASH_REMATCH[1]} H=${BASH_REMATCH[2]}
start_xvfb "${W}x${H}" || exit 1
start_game "$screens" --summary

# Boxes are in the UI camera's units (ui: 18 high, (0, 0) in the middle, y up), counts in
# pixels at 720 lines (px), so the checks hold at any 16:9 size.
gold="200 255 150 235 20 120"
cream="230 255 220 255 180 230"
# the crust and cheese of the icons; any pizza kind is brighter in red than the bricks
cheese="180 255 130 230 40 150"
basil="50 130 120 200 30 100"
tomato="170 255 60 120 20 70"
board="35 90 15 55 5 35"
if shot SHOWING_SPLASH; then
    # the logo has landed in the middle: the emblem, and the gold name on its banner below it
    check splash "count tablecloth-red 0 0 $W $H 150 235 10 80 0 70 $(px 100000)" \
        "count tablecloth-cream 0 0 $W $H 230 255 215 250 170 230 $(px 60000)" \
        "count emblem-cheese $(ui -4 0 4 6) 245 255 200 235 80 140 $(px 8000)" \
        "count name-gold $(ui -6 -7 6 -1) $gold $(px 2500)" \
        "count name-banner $(ui -6 -7 6 -1) 70 140 40 90 15 50 $(px 20000)"
fi
if shot SHOWING_INITIAL_LANGUAGE_MENU; then
    check "language menu" "count title-gold $(ui -3 2 3 3.2) $gold $(px 700)" \
        "count sound-toggle $(ui 7.6 -5.9 9.7 -4.1) 90 150 50 95 25 60 $(px 1000)" \
        "count speaker $(ui 7.6 -5.9 9.7 -4.1) $cream $(px 40)"
    click 0.29375 0.5389
fi
if shot SHOWING_MAIN_MENU; then click 0.5 0.5778; fi
shot SHOWING_GAME
if shot WAVE_BANNER 1 60; then
    # the first wave's cut, two halves, large in the middle of the view
    check "wave banner" "count cut-picture $(ui -4 -2.5 4 5) $cheese $(px 8000)"
fi
# A stroke down through the pizza the guide is on, from above where the game logged it
# near the top of its flight to well below, since it falls while the stroke comes: the
# press, six moves a frame apart, the release.
cut_guided_pizza() {
    local at x y d step
    at=$(grep -o 'pizza at [0-9]* [0-9]*' "$log" | head -n1)
    [[ -n $at ]] || { fail "no position logged for the guided pizza"; return; }
    read -r _ _ x y <<<"$at"
    d=$((H / 5))
    timeout 5 xdotool mousemove --window "$wid" "$x" $((y - d)) mousedown 1 || fail "xdotool press for the cut"
    frames_pass 1
    for step in 1 2 3 4 5 6; do
        timeout 5 xdotool mousemove --window "$wid" "$x" $((y - d + step * d / 2)) || fail "xdotool move for the cut"
        frames_pass 1
    done
    timeout 5 xdotool mouseup 1 || fail "xdotool release for the cut"
}
if shot GUIDE 1 90; then
    # cut first, while the pizza hangs near the top; then the picture taken before the cut:
    # the ghost finger and its dashed line on the pizza, the line of text over the worktop
    cut_guided_pizza
    read -r _ _ gx gy <<<"$(grep -o 'pizza at [0-9]* [0-9]*' "$log" | head -n1)"
    r=$((H / 6))
    check guide "count finger $((gx - r)) $((gy - r)) $((gx + r)) $((gy + r)) 230 255 220 255 200 250 $(px 300)" \
        "count hint $(ui -10 -8.7 7 -7.1) $cream $(px 800)"
fi
if shot PLAYING 1 90; then
    # a pizza high in the air, the chef's bubble with the picture of the cut asked for
    check playing "count pizza-in-the-air $(ui -13 0 13 6) 150 255 0 255 0 255 $(px 3000)" \
        "count bubble $(ui 3 -6 10 -2.5) 224 255 224 255 190 255 $(px 15000)" \
        "count cut-picture $(ui 3 -6 10 -2.5) $cheese $(px 1500)" \
        "count chef-hat $(ui 11.6 -9 16 -3.6) 235 255 235 255 235 255 $(px 2000)"
    escape
fi
if shot SHOWING_PAUSE_MENU; then
    check "pause menu" "count title-gold $(ui -3 2.2 3 3.6) $gold $(px 1500)" \
        "count resume-green $(ui -3.5 0.3 3.5 1.7) $basil $(px 6000)" \
        "count words $(ui -3.5 -5.4 3.5 1.7) $cream $(px 1000)" \
        "count board $(ui -5.8 -6.8 -3.8 4) $board $(px 5000)"
    click 0.5 0.5556
fi
# no more cuts: the pizzas drop and the lives run out
if shot SHOWING_GAME_OVER 1 150; then
    check "game over" "count title-gold $(ui -4.5 3.4 4.5 5) $gold $(px 1500)" \
        "count score-digit $(ui -4.5 1.3 0.7 2.7) $cream $(px 150)" \
        "count best $(ui 3.3 1.0 7.2 2.9) $gold $(px 150)" \
        "most no-chef-bubble $(ui 7.6 -6 10 -2.6) 224 255 224 255 190 255 $(px 100)" \
        "count counter-icons $(ui -7 -2.2 7 -0.6) $cheese $(px 1500)" \
        "most no-buttons-yet $(ui -6.5 -5 6.5 -3.6) $basil $(px 100)"
fi
if shot SHOWING_GAME_OVER_MENU; then
    check "game over menu" "count title-gold $(ui -4.5 3.4 4.5 5) $gold $(px 1500)" \
        "count restart-green $(ui -6.3 -5 -0.5 -3.6) $basil $(px 5000)" \
        "count main-menu-tomato $(ui 0.5 -5 6.3 -3.6) $tomato $(px 4000)" \
        "count words $(ui -6.3 -5 6.3 -3.6) $cream $(px 600)"
    click 0.60625 0.2611
fi
if shot SHOWING_MAIN_MENU 2; then click 0.5 0.45; fi
if shot SHOWING_STATS_MENU; then
    check statistics "count title-gold $(ui -3 1 3 2.3) $gold $(px 600)" \
        "count counter-icons $(ui -7 -1.2 7 0.4) $cheese $(px 1500)" \
        "count counter-digits $(ui -7 -1.2 7 0.4) $cream $(px 200)" \
        "count buttons-tomato $(ui -6.3 -3.3 6.3 -1.9) $tomato $(px 8000)" \
        "count words $(ui -6.3 -5.4 6.3 -1.9) $cream $(px 1200)"
    click 0.39375 0.35556
fi
if shot LOADING_OVERLAY; then
    check "loading overlay" "count spinner $(ui -1.4 -0.8 1.4 2) $cheese $(px 1200)" \
        "count loading-words $(ui -4 -2.6 4 -1) $cream $(px 600)" \
        "most no-menu-beneath $(ui -6.3 -3.3 6.3 -1.9) $tomato $(px 100)"
fi
# the two pages on their opaque board: the title and its star, then each page's own rows
pages="count star $(ui -10.2 5.95 -8.6 7.55) 200 255 150 235 0 90 $(px 600)"
title="count title-gold $(ui -4.5 6.1 4.5 7.4) $gold $(px 1200)"
if shot ACHIEVEMENTS; then
    # five medals down the left, the names, the gold "N / M" on the right, the bars' grooves
    check achievements "$title" "$pages" \
        "count medals $(ui -10.5 -6.3 -8.7 5.4) 120 255 80 230 20 200 $(px 2500)" \
        "count names $(ui -8.2 -5.3 2 5.3) $cream $(px 2500)" \
        "count progress $(ui 6.5 -5.3 10 5.3) $gold $(px 600)" \
        "count grooves $(ui -8 -6 9.8 4.1) 0 45 0 30 0 20 $(px 8000)" \
        "most no-statistics-beneath $(ui -6.3 -3.3 6.3 -1.9) $tomato $(px 100)"
    click 0.5 0.5
fi
if shot SHOWING_STATS_MENU 2; then click 0.60625 0.35556; fi
if shot LEADERBOARDS; then
    # the best score under the title, then the cut's game as the first row (or the line for none)
    check leaderboards "$title" "$pages" \
        "count best-score $(ui -7 4.4 7 5.6) $gold $(px 900)" \
        "count rows $(ui -7 -5.6 7 4.1) 200 255 150 255 20 230 $(px 300)" \
        "most no-achievements $(ui -10.5 -6.3 -8.7 5.4) 120 255 80 230 20 200 $(px 100)"
    click 0.5 0.5
    frames_pass 3 || fail "no frames after the leaderboards closed"
    escape
fi
if shot SHOWING_MAIN_MENU 3; then escape; fi
if shot SHOWING_EXIT_CONFIRM; then
    check "exit confirmation" "count question $(ui -5.5 0.1 5.5 1.4) $gold $(px 800)" \
        "count yes-red $(ui -5.8 -2.8 -0.8 -1.4) 120 200 10 50 10 50 $(px 5000)" \
        "count no-green $(ui 0.8 -2.8 5.8 -1.4) $basil $(px 5000)"
    click 0.3969 0.3833
fi
wait_exit
# the cut along the guide scored: the game over showed real points (the summary's best score)
best=$(grep -o '"high_score":[0-9]*' "$log" | tail -n1 | cut -d: -f2)
if [[ ${best:-0} -gt 0 ]]; then
    echo "ok   the guided pizza was cut: best score $best"
else
    echo "warn the guided pizza was missed: the game over shows 0"
fi

if ((failures)); then
    echo "-- log:"
    grep -v '^ALSA lib' "$log"
    echo "$failures failures; pictures in $screens"
    exit 1
fi
echo "screen tour passed; pictures in $screens"
