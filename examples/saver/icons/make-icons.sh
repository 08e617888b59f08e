#!/usr/bin/env bash
# Draws the saver's three icons (saver, uninstall, configure) with ImageMagick, at 48, 32 and 16
# pixels. The .ico files are committed; run this again only to change the pictures.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The saver: a rounded tile with the drifting gradient and a soft light in its upper left.
convert -size 256x256 -define gradient:angle=135 gradient:'#2a1b8e'-'#ff8a3d' \
  \( -size 256x256 xc:none -fill 'rgba(255,255,255,0.6)' -draw 'circle 88,88 88,30' -blur 0x18 \) \
  -composite \( -size 256x256 xc:none -fill white -draw 'roundrectangle 8,8 247,247 48,48' \) \
  -compose DstIn -composite "$work/saver.png"

badge() { # $1 output, then the drawing options of the badge
  local out=$1
  shift
  convert "$work/saver.png" \( -size 256x256 xc:none "$@" \) -compose Over -composite "$out"
}
badge "$work/uninstall.png" -fill '#c62828' -stroke white -strokewidth 10 -draw 'circle 184,184 184,112' \
  -strokewidth 22 -draw 'line 156,156 212,212 line 212,156 156,212'
badge "$work/configure.png" -fill '#37474f' -stroke white -strokewidth 10 -draw 'circle 184,184 184,112' \
  -strokewidth 14 -draw 'line 148,168 220,168 line 148,204 220,204' \
  -fill white -draw 'circle 172,168 172,156 circle 200,204 200,192'

for name in saver uninstall configure; do
  for size in 48 32 16; do
    convert "$work/$name.png" -filter Lanczos -resize ${size}x${size} "$work/$name-$size.png"
  done
  convert "$work/$name-48.png" "$work/$name-32.png" "$work/$name-16.png" "$name.ico"
done
