#!/usr/bin/env bash
# The showcase (--showcase) in a real X window: Xvfb, Mesa's software GL, no
# sound card. Once the picture store has loaded, a click on "+5 blocks" must
# raise the balance and a click on the menu's next arrow must turn its page;
# Escape quits, and the screenshot of the last frame must show every panel at
# work. A second start with the same data folder must find the balance saved.
# Every wait is on a line the program writes, each with its own limit.
# usage: showcase_window.sh PATH-TO-BRASCOTTO
set -u
program=${1:?usage: showcase_window.sh PATH-TO-BRASCOTTO}
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${SHOWCASE_IN_XVFB:-}" ]]; then
    for tool in xvfb-run Xvfb xdotool python3 timeout; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
    done
    export SHOWCASE_IN_XVFB=1 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
    # bounds the whole run (timeout signals its whole process group, so Xvfb goes too)
    exec timeout -k 10 170 xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi

source "$here/common.bash"

# start NAME: starts the showcase and sets wid to its window (empty when none came)
start() {
    local name=$1
    log=$work/$name.log
    shot=$work/$name.png
    echo "== $name"
    timeout -k 5 100 "$program" --showcase --seconds 90 --screenshot "$shot" --data-dir "$work/data" --lang en \
        >"$log" 2>&1 &
    pid=$!
    wid=$(timeout 40 xdotool search --sync --onlyvisible --name '^Brascotto$' 2>/dev/null | head -n1)
    [[ -n "$wid" ]] || fail "$name: no window within 40 s"
}

# wait_for NAME PATTERN [SECONDS]: until the program's log has a line matching PATTERN
# (polled; the limit only guards against a program that never gets there)
wait_for() {
    local name=$1 pattern=$2 limit=${3:-40}
    for _ in $(seq $((limit * 10))); do
        grep -Eq "$pattern" "$log" && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    grep -Eq "$pattern" "$log" && return 0
    fail "$name: no line matching '$pattern'"
    return 1
}

# click X Y: a click at a pixel of the window (from its top-left)
click() {
    timeout 5 xdotool mousemove --window "$wid" "$1" "$2" click 1 || fail "xdotool click at $1 $2"
}

# quit NAME: Escape, then the program must end by itself with exit code 0
quit() {
    local name=$1
    timeout 5 xdotool windowfocus --sync "$wid" || fail "$name: cannot focus the window"
    timeout 5 xdotool key Escape || fail "$name: xdotool key"
    ends_by_itself "$pid" 20 "$name: after Escape"
    pid=
    grep -q "^Screenshot: wrote $shot" "$log" || fail "$name: no screenshot written"
}

show_log() {
    echo "-- $1 log:"
    grep -v '^ALSA lib' "$log"
}

# ---- first start: a fresh data folder
start first
if [[ -n "$wid" ]]; then
    wait_for first '^showcase: Store: 5 pictures loaded$' &&
        wait_for first '^showcase: Blocks: 25, unlocked: none$'
    # "+5 blocks" (world 10.6, -5.35), then the menu's next arrow (world -7.7, -6.45), 40 pixels a unit
    click 1064 574
    wait_for first '^showcase: Blocks: 30, unlocked: none$' 20
    click 332 618
    wait_for first '^showcase: Page 2 of 3$' 20
    quit first
    [[ -s "$work/data/persistent.bin" ]] || fail "first: no persistent.bin in the data folder"
    if [[ -s "$shot" ]]; then
        # boxes x0 y0 x1 y1 in pixels from the top-left; colours as the scene builder paints them.
        # What the counters and the FPS reading show depends on how fast the machine ran:
        # their checks hold for any value. A counter shows at least one digit, and the
        # fewest lit segments, a lone 1, make about 150 pixels of frames and 200 of
        # seconds; the FPS text always ends in "FPS" (or "measuring", before the first
        # reading), whose last letters make about 160 pixels at the right end.
        python3 "$here/png_check.py" "$shot" "size 1280 720" \
            "mean background-below-the-panels 0 684 1280 720 18 20 28 3" \
            "mean store-panel-between-caption-and-row 460 410 820 455 33 38 51 4" \
            "count heading-text 16 8 260 36 200 255 200 255 200 255 400" \
            "most heading-text-not-a-block 16 8 260 36 200 255 200 255 200 255 4000" \
            "count fps-text-end 1216 8 1272 36 60 150 200 255 90 190 120" \
            "count pulsing-disc 560 150 720 310 180 255 90 160 20 80 7000" \
            "count mover-arrow 30 110 390 330 30 80 90 140 160 220 600" \
            "count frame-digits 980 146 1150 206 60 150 200 255 90 190 120" \
            "count second-digits 980 254 1150 314 40 120 150 230 200 255 100" \
            "count picture-1-red 470 475 522 525 200 255 60 110 40 90 600" \
            "count picture-2-yellow 542 475 594 525 220 255 160 215 20 80 800" \
            "count picture-3-green 614 475 666 525 60 120 170 230 70 130 500" \
            "count picture-4-blue 686 475 738 525 50 110 120 180 210 255 400" \
            "count picture-5-purple 758 475 810 525 160 220 90 140 200 255 400" \
            "count store-label-text 520 575 760 600 200 255 200 255 200 255 300" \
            "count page-two-item-7 82 422 158 494 55 70 70 85 105 120 1500" \
            "mean page-two-third-cell-empty 282 430 342 486 33 38 51 4" \
            "count prev-arrow-shown-on-page-two 78 596 122 640 40 65 100 130 175 205 400" \
            "count shop-button 914 556 1214 592 50 62 85 100 60 76 5000" \
            "count shop-texts 900 410 1230 470 200 255 200 255 200 255 300" ||
            fail "first: the screenshot does not show the showcase at work"
    else
        fail "first: no screenshot"
    fi
    ((failures)) && show_log first
fi

# ---- second start: the same data folder keeps the balance
if ((failures == 0)); then
    start again
    if [[ -n "$wid" ]]; then
        wait_for again '^showcase: Blocks: 30, unlocked: none$'
        quit again
        ((failures)) && show_log again
    fi
fi

if ((failures)); then
    echo "$failures failures"
    exit 1
fi
echo "showcase window test passed"
