#!/usr/bin/env bash
# Starts the viewer on a scan of a dense grid of points, waits for its window,
# and checks that a screenshot of it shows the points, not a blank canvas.
# Usage: screenshot_test.sh path/to/tornesk
set -euo pipefail
viewer=$1

if [ -z "${DISPLAY:-}" ]; then
  echo "no display: skipped"
  exit 77
fi

work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The viewer's settings and recent files stay out of the user's folders.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

# 120 x 90 points filling a 1.2 x 0.9 rectangle: a grey field in mid-window.
awk 'BEGIN { for (r = 0; r < 90; r++) for (c = 0; c < 120; c++)
               printf "%.4f %.4f 0\n", c * 0.01, r * 0.01 }' > "$work/grid.pts"

"$viewer" "$work/grid.pts" > "$work/viewer.log" 2>&1 &
pid=$!

window=
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --pid "$pid" --name 'Tornesk' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the viewer ended before showing its window"; cat "$work/viewer.log"; exit 1
  fi
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "no window of the viewer appeared"; cat "$work/viewer.log"; exit 1
fi

# The scan is opened once the window is up; poll until the canvas shows it.
for _ in $(seq 1 50); do
  import -window "$window" "$work/shot.png"
  centre=$(convert "$work/shot.png" -gravity center -crop 30%x30%+0+0 +repage \
             -colorspace Gray -format '%[fx:mean]' info:)
  if awk -v m="$centre" 'BEGIN { exit !(m > 0.05) }'; then
    title=$(xdotool getwindowname "$window")
    case "$title" in
      *grid.pts*) echo "window \"$title\" shows the scan (centre brightness $centre)"; exit 0 ;;
    esac
  fi
  sleep 0.2
done
echo "the window stayed blank (centre brightness $centre), title: $(xdotool getwindowname "$window")"
cat "$work/viewer.log"
exit 1
