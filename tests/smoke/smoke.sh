#!/usr/bin/env bash
# Starts the real program under Xvfb with a light window manager, checks that the splash window
# shows first and then the maximised main window, and keeps a screenshot in the artefact folder.
# Then traces two lines, opens the axial result window and uses its Edit > Copy: once its message
# box is answered, the result window is the active one again, not the main window beneath it.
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

# Positions inside the main window, in pixels from its top-left: the menu bar is about 19 high.
at() { xdotool mousemove --window "$main" "$1" "$2"; }
click() { at "$1" "$2"; xdotool click 1; sleep 0.4; }
trace() { at "$1" "$2"; xdotool mousedown 1; sleep 0.1; at "$3" "$4"; sleep 0.1; at "$5" "$6"; sleep 0.1; xdotool mouseup 1; sleep 0.3; }
waitfor() { local w=""; for _ in $(seq 50); do w=$(visible "$1"); [ -n "$w" ] && break; sleep 0.1; done; echo "$w"; }

click 89 42                          # FIX
trace 250 200 450 200 650 200        # two crossing lines in the map window
trace 400 100 400 300 400 500
click 88 247                         # Compute Intersections
click 88 361                         # Axial Line Analysis
result=$(waitfor '^Accessibility/Integration Values of the Axial Map$')
[ -n "$result" ] || { echo "FAIL: the axial result window did not appear"; exit 1; }
sleep 0.5
echo "axial result window shown"

xdotool mousemove --window "$result" 47 9 click 1   # Edit
sleep 0.5
xdotool mousemove --window "$result" 80 31 click 1  # Copy
box=$(waitfor '^Copying the Map Window$')
[ -n "$box" ] || { echo "FAIL: Edit > Copy showed no message"; exit 1; }
xdotool key Return
sleep 0.8
[ -z "$(visible '^Copying the Map Window$')" ] || { echo "FAIL: the message stayed"; exit 1; }
active=$(xdotool getactivewindow)
[ "$active" = "$result" ] || { echo "FAIL: after Edit > Copy the active window is '$(xdotool getwindowname "$active")'"; exit 1; }
echo "result window active after Edit > Copy"

# The root picture shows the windows' places; the result window's own picture its content, which
# a capture of the root window under Xvfb leaves black.
xwd -root -silent >"$artefacts/main-with-result.xwd"
xwd -id "$result" -silent >"$artefacts/result-window.xwd"
for shot in main-with-result result-window; do
    python3 "$(dirname "$0")/xwd2png.py" "$artefacts/$shot.xwd" "$artefacts/$shot.png" || true
done
kill -0 "$app" || { echo "FAIL: the program ended"; exit 1; }
echo "2 passed, 0 failed"
