#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole test suite through
# CTest. Window tests run on a virtual display (Xvfb) with Mesa's software OpenGL.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh ci
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1920x2400x24" ctest --preset ci
fi
exec ctest --preset ci
