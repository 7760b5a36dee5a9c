#!/usr/bin/env bash
# Renders the program icon's PNG sizes from its two drawings (the small one reads better
# at 24 px and under). The PNGs are committed, so only a change of drawing needs this;
# it wants rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
icons="$(dirname "$0")/../desktop/icons"
for size in 16 22 24 32 48 64 128 256; do
  source_svg="$icons/branchwise.svg"
  [ "$size" -le 24 ] && source_svg="$icons/branchwise-small.svg"
  mkdir -p "$icons/hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$source_svg" -o "$icons/hicolor/${size}x${size}/apps/branchwise.png"
done
