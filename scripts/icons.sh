#!/usr/bin/env bash
# Draws the launcher icons from their one source, icons/tumblewick.svg, into the Android project's
# mipmap folders, and records the source's hash (icons/launcher-icons.sha256) so the tests can
# tell when the committed PNGs no longer match it. Run it after changing the SVG; it needs
# rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v rsvg-convert >/dev/null; then
  echo "icons.sh: rsvg-convert is missing (Debian package librsvg2-bin)" >&2
  exit 1
fi
source=icons/tumblewick.svg
res=android/app/src/main/res
# Launcher icon sizes in pixels per screen density.
for entry in mdpi:48 hdpi:72 xhdpi:96 xxhdpi:144 xxxhdpi:192; do
  density=${entry%%:*}
  size=${entry##*:}
  mkdir -p "$res/mipmap-$density"
  rsvg-convert -w "$size" -h "$size" "$source" -o "$res/mipmap-$density/ic_launcher.png"
done
sha256sum "$source" | cut -d' ' -f1 >icons/launcher-icons.sha256
echo "icons.sh: launcher icons drawn from $source"
