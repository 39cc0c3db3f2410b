#!/usr/bin/env bash
# A game played in a real window, with the window's own uneven frame times,
# replays to the same game: the built-in player plays in a window (SDL's
# offscreen driver: a real GL context with no X server), with the mouse and
# then with fingers, each session recorded; the program is ended by a signal
# once it has drawn enough frames (never after a time), and the headless
# replay of its recording must print the same figures. The mouse session is
# then shown again in a window by --replay, which must end by itself at the
# recording's end with the same figures once more.
# usage: recorded_window.sh PATH-TO-BRASCOTTO
set -u
program=${1:?usage: recorded_window.sh PATH-TO-BRASCOTTO}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.bash"
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1

# same_game A B WHAT: the two summary lines tell the same game (the wall-clock
# seconds and the built-in player's stroke count are the run's, not the game's)
same_game() {
    python3 - "$1" "$2" <<'PY' || fail "$3: the replay is another game"
import json, sys
a, b = (json.loads(open(p).read().strip().splitlines()[-1]) for p in sys.argv[1:3])
own = {"seconds", "strokes", "replay", "rules", "last_game"}
diff = {k: (a.get(k), b.get(k)) for k in set(a) | set(b) if k not in own and a.get(k) != b.get(k)}
if diff:
    print("differs:", diff)
    sys.exit(1)
PY
}

# played NAME [options...]: plays, records and checks the headless replay
played() {
    local name=$1
    shift
    counter=$work/$name.frames
    echo "== $name"
    # --seconds only stops a program the test lost; the test ends it after frames drawn
    timeout -k 5 170 "$program" --autoplay --width 640 --height 360 --lang en --seconds 160 --summary \
        --data-dir "$work/$name-data" --record "$work/$name.brec" --frame-file "$counter" "$@" \
        >"$work/$name.json" 2>"$work/$name.log" &
    game=$!
    # the splash (3 s of game time), the first-run language menu, the main menu, and play
    frames_pass 720 || fail "$name: the window did not draw its frames"
    kill -TERM "$game" 2>/dev/null
    ends_by_itself "$game" 60 "$name: after SIGTERM"
    game=
    [[ -s "$work/$name.brec" ]] || { fail "$name: no recording written"; grep -v '^ALSA lib' "$work/$name.log"; return; }
    python3 -c 'import json,sys; j=json.loads(open(sys.argv[1]).read()); sys.exit(0 if j["games"] == 1 and j["state"] == "SHOWING_GAME" else 1)' \
        "$work/$name.json" || fail "$name: the built-in player did not get to play: $(cat "$work/$name.json")"
    timeout 120 "$program" --headless --replay "$work/$name.brec" --summary >"$work/$name.replay.json" ||
        fail "$name: the headless replay failed"
    same_game "$work/$name.json" "$work/$name.replay.json" "$name"
}

played mouse
played touch --touch

echo "== window replay"
counter=$work/replay.frames
timeout -k 5 170 "$program" --replay "$work/mouse.brec" --summary --frame-file "$counter" \
    >"$work/window-replay.json" 2>"$work/window-replay.log" &
game=$!
ends_by_itself "$game" 160 "the window replay"
game=
same_game "$work/mouse.json" "$work/window-replay.json" "window replay"

if ((failures)); then
    echo "$failures failures"
    exit 1
fi
echo "recorded window test passed"
