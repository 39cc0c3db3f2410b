# What every GUI test script shares: a work folder removed at exit, the
# processes it started ($pid or $game, and $xvfb) ended at exit, and fail,
# which counts a failure and goes on, so one run reports everything wrong.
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
