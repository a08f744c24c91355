#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole test suite through
# CTest. Window tests run on a virtual display (Xvfb) with Mesa's software OpenGL.
# Usage: scripts/test.sh [ci|gles|ci-sanitize]
# Without an argument it runs the three stages, one after the other, and fails if any fails: the
# ci preset (optimised, warnings as errors, OpenGL 3.3 core), gles (the window tests again, on
# OpenGL ES 3.0 as on a phone; only what they need is built), then ci-sanitize. This is what CI
# runs.
# ci-sanitize builds with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test but the
# window ones: those start a real GL/X11 stack whose system libraries (Mesa, libX11) leak on exit,
# which the leak checker would report against us. Leaks inside libdbus (SDL's start-up) are
# suppressed for the same reason (scripts/lsan-suppressions.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  status=0
  ./scripts/test.sh ci || status=1
  ./scripts/test.sh gles || status=1
  ./scripts/test.sh ci-sanitize || status=1
  exit $status
fi
preset="$1"
./scripts/build.sh "$preset"
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest_args=(--preset "$preset")
if [ "$preset" = ci-sanitize ]; then
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
  ctest_args+=(-LE window)
fi
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1920x2400x24" ctest "${ctest_args[@]}"
fi
exec ctest "${ctest_args[@]}"
