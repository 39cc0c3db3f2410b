# Walking the game as a player does, for the GUI tests that source it after
# common.bash, set W and H and start their Xvfb (start_xvfb): the game started
# with --screens and --frame-file, and steps that each wait on what the program
# has done (a picture written, a frame drawn), never on the clock; every wait
# has a limit that only stops a program that never gets there.
#   start_game DIR [opt..]  the game in a W x H window, its pictures into DIR; sets $game, $wid, $log
#   shot NAME [NTH [S]]     waits for the NTH picture of NAME (S seconds at most); sets $png
#   click FX FY             a click at fractions of the window from its bottom-left
#   escape                  the Escape key
#   frames_pass N           (common.bash) waits until N more frames are drawn
#   check WHAT CHECK...     png_check.py on $png, with the window's size
#   ui X0 Y0 X1 Y1          a box in the UI camera's units (18 high, (0, 0) in the middle,
#                           y up) as pixels from the top-left of the window
#   px N                    N pixels at 720 lines, in this window's pixels (for counts)
#   wait_exit               the program must end by itself with exit code 0

# start_game DIR [options...]: the game in a W x H window on a fresh data folder
start_game() {
    local screens=$1
    shift
    log=$work/game.log
    counter=$work/frames
    timeout -k 5 "${GAME_LIMIT:-170}" "$program" --screens "$screens" --frame-file "$counter" --data-dir "$work/data" \
        --lang en --width "$W" --height "$H" "$@" >"$log" 2>&1 &
    game=$!
    wid=$(timeout 40 xdotool search --sync --onlyvisible --name '^Brascotto$' 2>/dev/null | head -n1)
    [[ -n "$wid" ]] || { fail "no window within 40 s"; grep -v '^ALSA lib' "$log"; exit 1; }
}

shot() {
    local name=$1 nth=${2:-1} limit=${3:-60}
    png=
    for _ in $(seq $((limit * 10))); do
        png=$(grep -o "Screenshot: wrote [^ ]*-$name\\.png" "$log" | sed -n "${nth}p" | cut -d' ' -f3)
        # the line comes once the file is complete
        [[ -n "$png" ]] && return 0
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    fail "no picture of $name (number $nth)"
    return 1
}

# the press and the release each read by a frame of their own, however slow the frames come
click() {
    local x y
    x=$(awk -v f="$1" -v w="$W" 'BEGIN { printf "%d", f * w + 0.5 }')
    y=$(awk -v f="$2" -v h="$H" 'BEGIN { printf "%d", (1 - f) * h + 0.5 }')
    timeout 5 xdotool mousemove --window "$wid" "$x" "$y" mousedown 1 || fail "xdotool press at $1 $2"
    frames_pass 2 || fail "no frame drawn after the press at $1 $2"
    timeout 5 xdotool mouseup 1 || fail "xdotool release at $1 $2"
    # a release that ends the program (the exit confirmation's yes) may leave no frame after
    # it; wait_exit then judges how it ended
    frames_pass 2 || ! kill -0 "$game" 2>/dev/null || fail "no frame drawn after the release at $1 $2"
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

ui() {
    awk -v w="$W" -v h="$H" -v x0="$1" -v y0="$2" -v x1="$3" -v y1="$4" 'BEGIN {
        u = h / 18
        printf "%d %d %d %d", w / 2 + x0 * u, h / 2 - y1 * u, w / 2 + x1 * u, h / 2 - y0 * u
    }'
}

px() {
    awk -v h="$H" -v n="$1" 'BEGIN { printf "%d", n * (h / 720) * (h / 720) }'
}

# wait_exit: the program must end by itself with exit code 0
wait_exit() {
    ends_by_itself "$game" 20 "after yes"
    game=
}
