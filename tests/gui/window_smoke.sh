#!/usr/bin/env bash
# The window backend in a real X window: Xvfb, Mesa's software GL, no sound
# card. A mouse drag, then a finger stroke (--touch, the mouse standing in for
# the finger), must each beep and draw the demo's line; Escape quits; the
# screenshot of the last frame must show the demo scene and the line. Then the
# window is resized and the picture must follow the new size.
# Every wait is on what the program has done (frames drawn, lines logged), so
# the test passes at any frame rate; the time limits only stop a hung program.
# usage: window_smoke.sh PATH-TO-BRASCOTTO
set -u
program=${1:?usage: window_smoke.sh PATH-TO-BRASCOTTO}
here=$(cd "$(dirname "$0")" && pwd)

if [[ -z "${WINDOW_SMOKE_IN_XVFB:-}" ]]; then
    for tool in xvfb-run Xvfb xdotool python3 timeout; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
    done
    export WINDOW_SMOKE_IN_XVFB=1 LIBGL_ALWAYS_SOFTWARE=1
    # each wait below has its own limit; this one bounds the whole run (timeout
    # signals its whole process group, so Xvfb goes too)
    exec timeout -k 10 170 xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi

source "$here/demo_checks.bash"
source "$here/common.bash"

# next_frame: waits until a whole frame began after now, so input sent before it has been read
next_frame() {
    frames_pass 2 || fail "$name: no new frame drawn"
}

# wait_log REGEX: waits until the log has a line matching REGEX; false when the program ends or hangs first
wait_log() {
    for _ in $(seq 1200); do
        grep -Eq "$1" "$log" && return 0
        kill -0 "$game" 2>/dev/null || { grep -Eq "$1" "$log"; return; }
        sleep 0.05
    done
    return 1
}

# start NAME [options...]: starts the program and sets wid to its window (empty when none came)
start() {
    local name=$1
    shift
    log=$work/$name.log
    shot=$work/$name.png
    counter=$work/$name.frames
    echo "== $name"
    # --seconds only stops a program the test lost; the test itself waits on frames
    timeout -k 5 150 "$program" --demo --seconds 140 --screenshot "$shot" --frame-file "$counter" \
        --data-dir "$work/data" --lang en "$@" >"$log" 2>&1 &
    game=$!
    wid=$(timeout 40 xdotool search --sync --onlyvisible --name '^Brascotto$' 2>/dev/null | head -n1)
    if [[ -z "$wid" ]]; then
        fail "$name: no window within 40 s"
        kill "$game" 2>/dev/null
        wait "$game" 2>/dev/null
        game=
        grep -v '^ALSA lib' "$log"
        return
    fi
    # the first frames (and the software rasteriser's shader compiles) are past
    frames_pass 3 || fail "$name: the first frames were not drawn"
}

# quit NAME: Escape, then the program must end by itself with exit code 0
quit() {
    local name=$1
    timeout 5 xdotool windowfocus --sync "$wid" || fail "$name: cannot focus the window"
    timeout 5 xdotool key Escape || fail "$name: xdotool key"
    ends_by_itself "$game" 60 "$name: after Escape"
    game=
    grep -q '^demo: back pressed, quitting$' "$log" || fail "$name: Escape did not press back"
    grep -q "^Screenshot: wrote $shot" "$log" || fail "$name: no screenshot written"
}

# drag_session NAME DEVICE PLATFORM [options...]: a drag across the lower middle of the window
drag_session() {
    local name=$1 device=$2 platform=$3
    shift 3
    start "$name" "$@"
    [[ -n "$wid" ]] || return
    # each step is read by a frame of its own, however slow the frames come
    timeout 5 xdotool mousemove --window "$wid" 440 620 mousedown 1 || fail "$name: xdotool press"
    next_frame
    for x in $(seq 480 40 840); do
        timeout 5 xdotool mousemove --window "$wid" "$x" 620 || fail "$name: xdotool move"
        next_frame
    done
    timeout 5 xdotool mouseup 1 || fail "$name: xdotool release"
    wait_log "^demo: drag: line drawn" || fail "$name: the release ended no stroke"
    # the beep runs out, and the burst shows for a few frames
    wait_log "^demo: sound (finished|did not start)" || fail "$name: the sound did not end"
    frames_pass 3 || fail "$name: no frames after the release"
    quit "$name"

    grep -q "^demo: language en, platform $platform," "$log" || fail "$name: not the $platform platform"
    grep -q '^demo: sound started$' "$log" || fail "$name: the press did not start the sound"
    # the beep is 0.25 s long: it must play (not end at once) and then end, on a sound card or on
    # the dummy driver; no upper bound, since a loaded machine may stall a frame
    grep -Eq '^demo: sound finished after (0\.(1[5-9]|[2-9][0-9])|[1-9][0-9]*\.[0-9]+) s$' "$log" || fail "$name: the sound did not play for its length and end"
    grep -Eq "^demo: drag: line drawn with ([3-9]|[1-9][0-9]+) points \\($device\\)$" "$log" ||
        fail "$name: no line drawn by the $device"
    if [[ -s "$shot" ]]; then
        python3 "$here/png_check.py" "$shot" "${DEMO_CHECKS[@]}" "$DEMO_LINE_DRAWN" || fail "$name: the screenshot is not the demo scene with its line"
    fi
    if ((failures)); then
        echo "-- $name log:"
        grep -v '^ALSA lib' "$log"
    fi
}

# resize_session: the window made 800x450; the screen size, viewport and picture follow
resize_session() {
    local name=resize
    start "$name"
    [[ -n "$wid" ]] || return
    timeout 10 xdotool windowsize --sync "$wid" 800 450 || fail "$name: xdotool windowsize"
    wait_log '^WindowHost: resized to 800x450$' || fail "$name: the new size was not reported"
    next_frame
    quit "$name"
    grep -q '^WindowHost: resized to 800x450$' "$log" || fail "$name: the new size was not reported"
    # the same layout at 0.625 of the size: the magenta square and the text's white ink move with it
    if [[ -s "$shot" ]]; then
        python3 "$here/png_check.py" "$shot" "size 800 450" \
            "mean background 0 430 25 450 25 31 51 3" \
            "mean magenta-sprite 631 306 669 344 255 0 255 6" \
            "count latin-text 262 59 538 116 200 255 200 255 200 255 1200" ||
            fail "$name: the screenshot did not follow the new size"
    fi
    if ((failures)); then
        echo "-- $name log:"
        grep -v '^ALSA lib' "$log"
    fi
}

drag_session mouse mouse desktop
drag_session touch finger android --touch
resize_session

if ((failures)); then
    echo "$failures failures"
    exit 1
fi
echo "window smoke test passed"
