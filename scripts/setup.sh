#!/usr/bin/env bash
# Installs every Debian package the project needs, only when something is missing.
# Idempotent; runs as root or through sudo. "setup.sh fuzz" adds what the fuzz targets need,
# "setup.sh plot" what scripts/plot-difficulty.sh draws with.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libbullet-dev nlohmann-json3-dev libglm-dev libepoxy-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0
  sox
  glslang-tools
  desktop-file-utils appstream
  openjdk-17-jdk-headless
  python3
)
# The fuzz targets (scripts/fuzz.sh) need clang and its sanitizer run-times; nothing else does.
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# The difficulty chart of the level set (docs/difficulty.png) is drawn with gnuplot.
if [ "${1:-}" = plot ]; then
  packages+=(gnuplot-nox)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
