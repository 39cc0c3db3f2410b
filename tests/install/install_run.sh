#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the program, its assets, the desktop
# entry and the icons land in the XDG layout, and the installed program runs
# headless from an unrelated working directory, reading the installed assets
# (a second run with the installed texts file moved away must miss it there,
# so the first run cannot have read the source tree's).
# usage: install_run.sh CMAKE BUILD-DIR
set -u
cmake=${1:?usage: install_run.sh CMAKE BUILD-DIR}
build=${2:?usage: install_run.sh CMAKE BUILD-DIR}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }

for f in bin/brascotto share/brascotto/Language/texts.json share/applications/brascotto.desktop \
         share/icons/hicolor/48x48/apps/brascotto.png share/icons/hicolor/256x256/apps/brascotto.png; do
    [[ -f "$prefix/$f" ]] || fail "$f is not installed"
done
[[ -x "$prefix/bin/brascotto" ]] || fail "bin/brascotto is not executable"
desktop="$prefix/share/applications/brascotto.desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Exec=brascotto' 'Icon=brascotto' 'Categories=Game;ArcadeGame;'; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks '$line'"
done
# the icons are PNGs of the size their folder names
for size in 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/brascotto.png"
    python3 - "$png" "$size" <<'PY' || fail "$png is not a ${size}x${size} PNG"
import struct, sys
data = open(sys.argv[1], 'rb').read()
size = int(sys.argv[2])
assert data[:8] == b'\x89PNG\r\n\x1a\n' and data[12:16] == b'IHDR'
assert struct.unpack('>II', data[16:24]) == (size, size)
PY
done

elsewhere="$work/elsewhere"
mkdir -p "$elsewhere" "$work/data1" "$work/data2"
run() {  # data-dir, output file
    (cd "$elsewhere" && timeout -k 5 60 "$prefix/bin/brascotto" --headless --seconds 2 --summary --data-dir "$1") >"$2" 2>&1
}
run "$work/data1" "$work/run1.log"
rc=$?
[[ $rc -eq 0 ]] || { cat "$work/run1.log"; fail "the installed program exited with $rc"; }
grep -q '^{.*"frames": *120,' "$work/run1.log" || { cat "$work/run1.log"; fail "no summary of 120 frames"; }
if grep -q 'no text resource' "$work/run1.log"; then cat "$work/run1.log"; fail "the installed program did not find its texts"; fi

mv "$prefix/share/brascotto/Language/texts.json" "$work/texts.json"
run "$work/data2" "$work/run2.log"
grep -qF "in $prefix/share/brascotto" "$work/run2.log" ||
    { cat "$work/run2.log"; fail "the installed program does not look for its assets in $prefix/share/brascotto"; }
echo "PASS"
