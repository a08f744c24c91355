#!/usr/bin/env bash
# Draws the game's icons from their one source, icons/tumblewick.svg: the Android launcher icons
# in the project's mipmap folders, the desktop's icons in the hicolor sizes (icons/hicolor, which
# cmake --install puts in share/icons/hicolor), and the window's icon in the content
# (content/icon.png, which the game gives its window). It records the source's hash
# (icons/launcher-icons.sha256) so the tests can tell when the committed PNGs no longer match it.
# Run it after changing the SVG; it needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v rsvg-convert >/dev/null; then
  echo "icons.sh: rsvg-convert is missing (Debian package librsvg2-bin)" >&2
  exit 1
fi
source=icons/tumblewick.svg
draw() {  # draw SIZE FILE
  mkdir -p "$(dirname "$2")"
  rsvg-convert -w "$1" -h "$1" "$source" -o "$2"
}
res=android/app/src/main/res
# Launcher icon sizes in pixels per screen density.
for entry in mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
  draw "${entry##*:}" "$res/mipmap-${entry%%:*}/ic_launcher.png"
done
# The desktop's icon theme sizes; the SVG itself is the scalable one.
for size in 16 22 24 32 48 64 128 256 512; do
  draw "$size" "icons/hicolor/${size}x${size}/apps/com.quarrytone.tumblewick.png"
done
draw 128 content/icon.png
sha256sum "$source" | cut -d' ' -f1 >icons/launcher-icons.sha256
echo "icons.sh: icons drawn from $source"
