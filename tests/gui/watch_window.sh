#!/usr/bin/env bash
# The leaderboard's "watch" in a real window (SDL's offscreen driver: a real
# GL context with no X server): a first session, headless, cuts two pizzas
# and loses, which keeps its best game's recording; the window then opens the
# leaderboard from the statistics, taps the best game's watch button, and the
# game plays back in the same window until a tap stops it; the player is back
# on the statistics menu with the board, which the next tap closes. Taps are
# on frames (the script's), never on time; the program is ended by a signal
# once it has drawn its frames.
# usage: watch_window.sh PATH-TO-BRASCOTTO
set -u
program=${1:?usage: watch_window.sh PATH-TO-BRASCOTTO}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.bash"
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1

# the first start's language, Start, then a swipe across the middle every half second
python3 - "$work/first.script" <<'PY'
import sys
lines = ["240 tap 0.29375 0.5389", "300 tap 0.5 0.5778"]
for f in range(420, 1500, 30):
    lines.append(f"{f} mouse 0.02 0.5 down")
    lines += [f"{f + k} move {0.02 + k * 0.088:.3f} 0.5" for k in range(1, 12)]
    lines.append(f"{f + 12} mouse 0.99 0.5 up")
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
"$program" --headless --seed 1 --script "$work/first.script" --seconds 40 --summary --data-dir "$work/data" \
    >"$work/first.json" 2>"$work/first.log" || fail "the first session failed"
python3 -c 'import json,sys; j=json.load(open(sys.argv[1])); sys.exit(0 if j["score"] > 0 and j["state"] == "SHOWING_GAME_OVER_MENU" else 1)' \
    "$work/first.json" || fail "the first session scored nothing: $(cat "$work/first.json")"
[[ -s "$work/data/recordings/best.brec" ]] || fail "no best game kept"

# Statistics, Leaderboards, the first row's Watch; a tap during the game played back
# stops it; a tap beside the buttons closes the board
cat >"$work/watch.script" <<'SCRIPT'
300 tap 0.5 0.45
420 tap 0.6062 0.3556
560 tap 0.7875 0.6944
900 tap 0.5 0.9
960 tap 0.5 0.1
SCRIPT
counter=$work/watch.frames
timeout -k 5 170 "$program" --width 1280 --height 720 --lang en --seconds 160 --summary --data-dir "$work/data" \
    --script "$work/watch.script" --frame-file "$counter" >"$work/watch.json" 2>"$work/watch.log" &
game=$!
for _ in 1 2 3 4 5; do frames_pass 220 || { fail "the window did not draw its frames"; break; }; done
kill -TERM "$game" 2>/dev/null
ends_by_itself "$game" 60 "after SIGTERM"
game=
grep -q "Watching a recorded game of" "$work/watch.log" || fail "no game was played back"
grep -q "Watching: back to the game after" "$work/watch.log" || fail "the game played back did not end"
python3 -c 'import json,sys; j=json.loads(open(sys.argv[1]).read().strip().splitlines()[-1]); sys.exit(0 if j["state"] == "SHOWING_STATS_MENU" and j["high_score"] > 0 else 1)' \
    "$work/watch.json" || fail "not back on the statistics: $(cat "$work/watch.json")"
if ((failures)); then
    grep -v '^ALSA lib' "$work/watch.log" | tail -20
    echo "$failures failures"
    exit 1
fi
echo "watch window test passed"
