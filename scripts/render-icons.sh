#!/usr/bin/env bash
# Renders the icon's PNGs (every size the desktop asks for) and the 16 and
# 32-pixel pictures compiled into the viewer from the one drawing,
# res/icons/tornesk.svg. Run by hand after changing the drawing; the results
# are committed, so that a build needs neither tool.
# Needs rsvg-convert (librsvg2-bin) and convert (imagemagick).
set -euo pipefail
cd "$(dirname "$0")/../res"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" icons/tornesk.svg -o "icons/tornesk_$size.png"
  # No time stamps or other chunks that change from run to run.
  convert "icons/tornesk_$size.png" -strip "icons/tornesk_$size.png"
done
for size in 16 32; do
  convert "icons/tornesk_$size.png" "xpm:-" |
    sed "s/^static .*\[\] = {/static const char* const tornesk_${size}_xpm[] = {/" \
      >"tornesk_$size.xpm"
done
