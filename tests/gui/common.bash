# What every GUI test script shares: a work folder removed at exit, the
# processes it started ($pid or $game, and $xvfb) ended at exit, and fail,
# which counts a failure and goes on, so one run reports everything wrong;
# then its own X server, and the waits on frames the program has drawn.
work=$(mktemp -d)
pid=
game=
xvfb=
cleanup() {
    local p
    for p in "$pid" "$game" "$xvfb"; do
        [[ -n "$p" ]] && kill "$p" 2>/dev/null && wait "$p" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# start_xvfb WxH: an X server of that many pixels for the programs started after it (sets
# $xvfb, exports DISPLAY); the server picks a free display number and writes it once it
# accepts clients. False, with the failure counted, when it does not come up.
start_xvfb() {
    local number
    number=$(mktemp "$work/display.XXXXXX")
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$number" >>"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [[ -s "$number" ]] && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    [[ -s "$number" ]] || { fail "Xvfb did not start"; cat "$work/xvfb.log"; return 1; }
    export DISPLAY=:$(head -n1 "$number")
}

# frames: how many frames the program has drawn so far (0 before its first), as it writes
# them to the file $counter (--frame-file)
frames() {
    local n
    n=$(cat "$counter" 2>/dev/null)
    [[ $n =~ ^[0-9]+$ ]] && echo "$n" || echo 0
}

# frames_pass N: waits until N more frames are drawn; false when the program ($game) ends
# or hangs first
frames_pass() {
    local until=$(($(frames) + $1))
    for _ in $(seq 1200); do
        (($(frames) >= until)) && return 0
        kill -0 "$game" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# ends_by_itself PID SECONDS WHAT: waits for the program PID to end by itself, at most
# SECONDS (a guard against a hang, not a pace: it ends the wait as soon as the program
# does), then fails unless it ended with exit code 0; one that hangs is killed
ends_by_itself() {
    local p=$1 limit=$2 what=$3
    for _ in $(seq $((limit * 10))); do
        kill -0 "$p" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$p" 2>/dev/null; then
        fail "$what: still running $limit s later"
        kill "$p"
    fi
    wait "$p"
    local rc=$?
    [[ $rc -eq 0 ]] || fail "$what: exit code $rc"
}
