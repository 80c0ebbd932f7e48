#!/usr/bin/env bash
# Draws the program's PNG icons from data/icons/lumivarte.svg (run after changing the drawing;
# the PNGs are kept in git so that a build needs no SVG renderer). Needs rsvg-convert
# (Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for s in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$s" -h "$s" lumivarte.svg -o "lumivarte-$s.png"
done
