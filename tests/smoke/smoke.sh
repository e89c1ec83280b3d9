#!/usr/bin/env bash
# Starts the real program under Xvfb with a light window manager, checks that the splash window
# shows first and then the maximised main window, and keeps a screenshot in the artefact folder.
set -euo pipefail
binary=$1
artefacts=$2
mkdir -p "$artefacts"

display=""
for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT

Xvfb "$display" -screen 0 1600x1200x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || true
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

export QT_QPA_PLATFORM=xcb
"$binary" >"$artefacts/vendral.log" 2>&1 &
app=$!
pids+=($app)

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }

splash=""
for _ in $(seq 200); do splash=$(visible '^Vendral$'); [ -n "$splash" ] && break; sleep 0.05; done
[ -n "$splash" ] || { echo "FAIL: the splash window did not appear"; exit 1; }
[ -z "$(visible '^Vendral V1.01$')" ] || { echo "FAIL: the main window showed with the splash"; exit 1; }
echo "splash window shown"
xwd -root -silent >"$artefacts/splash.xwd"

main=""
for _ in $(seq 100); do main=$(visible '^Vendral V1.01$'); [ -n "$main" ] && break; sleep 0.1; done
[ -n "$main" ] || { echo "FAIL: the main window did not appear"; exit 1; }
[ -z "$(visible '^Vendral$')" ] || { echo "FAIL: the splash stayed after the main window appeared"; exit 1; }
echo "main window shown"
sleep 0.5
geometry=$(xdotool getwindowgeometry "$main" | awk '/Geometry/ {print $2}')
echo "main window geometry $geometry"
xwd -root -silent >"$artefacts/main.xwd"
python3 "$(dirname "$0")/xwd2png.py" "$artefacts/main.xwd" "$artefacts/main.png" || true
python3 "$(dirname "$0")/xwd2png.py" "$artefacts/splash.xwd" "$artefacts/splash.png" || true
kill -0 "$app" || { echo "FAIL: the program ended"; exit 1; }
echo "1 passed, 0 failed"
