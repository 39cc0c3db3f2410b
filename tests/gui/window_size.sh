#!/usr/bin/env bash
# The game fills the window it really has. Under Xvfb with no window manager a
# request the X server does not carry out (full screen on a screen larger than
# the window) leaves the window as it was; the picture must be drawn for that
# window: the first start's screen (the program writes its picture once it has
# settled, --screens) with the logo at the top, the lives in the top-left
# corner and the language board in the middle.
# usage: window_size.sh PATH-TO-BRASCOTTO
set -u
program=${1:?usage: window_size.sh PATH-TO-BRASCOTTO}
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool python3 timeout; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

source "$here/common.bash"

# session NAME SCREEN [options...]: the game on its own X server of SCREEN (WxH) pixels
session() {
    local name=$1 screen=$2
    shift 2
    echo "== $name: screen $screen, $*"
    start_xvfb "$screen" || return
    local log=$work/$name.log shots=$work/$name-screens
    local shot=$shots/02-SHOWING_INITIAL_LANGUAGE_MENU.png
    mkdir -p "$shots"
    timeout -k 5 60 "$program" --seconds 12 --screens "$shots" --data-dir "$work/$name-data" \
        --lang en "$@" >"$log" 2>&1 &
    game=$!
    local wid
    wid=$(timeout 40 xdotool search --sync --onlyvisible --name '^Brascotto$' 2>/dev/null | head -n1)
    local width= height= WIDTH= HEIGHT=
    if [[ -n "$wid" ]]; then
        # the size once the program has settled: when it has written the picture checked below
        for _ in $(seq 400); do
            grep -qF "Screenshot: wrote $shot" "$log" && break
            kill -0 "$game" 2>/dev/null || break
            sleep 0.1
        done
        eval "$(timeout 5 xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=[0-9]+$')"
        width=${WIDTH:-} height=${HEIGHT:-}
        [[ -n "$width" ]] || fail "$name: the window's size could not be read"
    else
        fail "$name: no window within 40 s"
    fi
    wait "$game"
    local rc=$?
    game=
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=
    [[ $rc -eq 0 ]] || fail "$name: exit code $rc"
    if [[ -n "$width" && -s "$shot" ]]; then
        echo "window ${width}x${height}"
        local w=$width h=$height
        # boxes in proportion to the height (the UI keeps its height and centre): the
        # logo's gold name at the top centre, the lives' pizzas at the top left, the
        # board's cream rim around the middle
        local c=$((w / 2)) u=$((h / 18))
        python3 "$here/png_check.py" "$shot" "size $w $h" \
            "count logo-name $((c - 3 * u)) 0 $((c + 5 * u)) $((3 * u)) 200 255 150 235 20 120 $((u * u))" \
            "count lives 0 0 $((8 * u)) $((2 * u)) 180 255 100 210 20 120 $((u * u))" \
            "count board-rim $((c - 11 * u)) $((5 * u)) $((c + 11 * u)) $((h - u)) 230 255 210 240 130 190 $((10 * u))" ||
            fail "$name: the picture does not fill the ${w}x${h} window"
    elif [[ ! -s "$shot" ]]; then
        fail "$name: no screenshot"
    fi
    if ((failures)); then
        echo "-- $name log:"
        grep -v '^ALSA lib' "$log"
    fi
}

session fullscreen 1920x1080 --fullscreen
session smaller 1280x720 --width 800 --height 600

if ((failures)); then
    echo "$failures failures"
    exit 1
fi
echo "window size test passed"
