#!/usr/bin/env bash
# Renders the PNG sizes of the hicolor icon theme from the SVG icons in
# packaging/icons/ (the PNGs are kept in the repository, so that building
# needs no SVG renderer). Needs rsvg-convert (Debian package librsvg2-bin).
# Run it after changing an SVG.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
command -v rsvg-convert > /dev/null ||
  { echo "render-icons: needs rsvg-convert: apt-get install librsvg2-bin" >&2; exit 1; }
for icon in velmora ostrel; do
  for size in 16 24 32 48 64 128 256; do
    mkdir -p "png/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$icon.svg" -o "png/${size}x${size}/$icon.png"
  done
done
