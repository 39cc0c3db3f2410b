#!/usr/bin/env bash
# A screenshot or a frame count that cannot be written is a failure the
# program reports: a line on its log and a non-zero exit code (/dev/full takes
# the open and fails the write). The window draws offscreen (SDL's offscreen
# video driver, Mesa's software GL): no X server is needed.
# usage: write_failures.sh PATH-TO-BRASCOTTO
set -u
program=${1:?usage: write_failures.sh PATH-TO-BRASCOTTO}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1
unset DISPLAY WAYLAND_DISPLAY
failures=0

# option, file, the log line wanted
cases=(
    "--screenshot|/dev/full|Screenshot: cannot write /dev/full"
    "--frame-file|/dev/full|WindowHost: cannot write the frame count to /dev/full"
    "--screenshot|$work/no/such/folder/shot.png|Screenshot: cannot write $work/no/such/folder/shot.png"
)
for row in "${cases[@]}"; do
    IFS='|' read -r option file wanted <<<"$row"
    echo "== $option $file"
    timeout -k 5 60 "$program" --demo --seconds 1 --data-dir "$work/data" "$option" "$file" >"$work/log" 2>&1
    rc=$?
    [[ $rc -ne 0 && $rc -ne 124 ]] || { echo "FAIL: exit code $rc, want a failure"; failures=$((failures + 1)); }
    grep -qF "$wanted" "$work/log" || { echo "FAIL: want the line: $wanted"; cat "$work/log"; failures=$((failures + 1)); }
    if grep -qF "Screenshot: wrote $file" "$work/log"; then
        echo "FAIL: a failed write reported as written"
        failures=$((failures + 1))
    fi
done
# and a write that can succeed still does
timeout -k 5 60 "$program" --demo --seconds 1 --data-dir "$work/data" --screenshot "$work/shot.png" \
    --frame-file "$work/frames" >"$work/log" 2>&1
rc=$?
[[ $rc -eq 0 && -s $work/shot.png && -s $work/frames ]] || { echo "FAIL: a good write: exit code $rc"; cat "$work/log"; failures=$((failures + 1)); }
[[ $failures -eq 0 ]] && echo PASS
exit $((failures > 0))
