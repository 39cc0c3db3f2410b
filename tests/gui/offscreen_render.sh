#!/usr/bin/env bash
# The window backend with no X server at all (SDL's offscreen video driver,
# Mesa's software GL): a desktop GL 3.3 core context, then an ES 3.0 one, must
# each draw the demo scene into the screenshot. The first run takes its
# language and data folder from SDL (locale list, per-user folder); the second
# from --lang and --data-dir.
# usage: offscreen_render.sh PATH-TO-BRASCOTTO
set -u
program=${1:?usage: offscreen_render.sh PATH-TO-BRASCOTTO}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/demo_checks.bash"
command -v python3 >/dev/null || { echo "FAIL: python3 is not installed"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1
unset DISPLAY WAYLAND_DISPLAY

for context in core gles; do
    shot=$work/$context.png
    log=$work/$context.log
    if [[ $context == gles ]]; then
        options=(--gles --lang de --data-dir "$work/data")
        expected="demo: language de, platform desktop, data folder $work/data"
    else
        options=()
        expected="demo: language fr, platform desktop, data folder $work/xdg/Kestravel/Brascotto"
    fi
    echo "== $context"
    SDL_PREFERRED_LOCALES=fr_CA,en XDG_DATA_HOME=$work/xdg \
        timeout -k 5 60 "$program" --demo --seconds 2 --screenshot "$shot" "${options[@]}" >"$log" 2>&1
    rc=$?
    ok=1
    [[ $rc -eq 0 ]] || { echo "FAIL: exit code $rc"; ok=0; }
    grep -qxF "$expected" "$log" || { echo "FAIL: want the line: $expected"; ok=0; }
    if [[ $context == gles ]]; then
        grep -q '^WindowHost: OpenGL ES 3' "$log" || { echo "FAIL: no ES context"; ok=0; }
    else
        grep -Eq '^WindowHost: [34]\.[0-9]+ \(Core Profile\)' "$log" || { echo "FAIL: no core profile context"; ok=0; }
    fi
    if [[ -s "$shot" ]]; then
        python3 "$here/png_check.py" "$shot" "${DEMO_CHECKS[@]}" "$DEMO_NO_LINE" || ok=0
    else
        echo "FAIL: no screenshot"
        ok=0
    fi
    if ((!ok)); then
        failures=$((failures + 1))
        grep -v '^ALSA lib' "$log"
    fi
done

if ((failures)); then
    exit 1
fi
echo "offscreen render test passed"
