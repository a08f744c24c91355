#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game and its content, no tests or
# benchmarks) and plays it, one line a step. Extra arguments go to the game. The build's whole
# output goes to build/play.log, named when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
log=build/play.log
mkdir -p build
: >"$log"

step() {  # step "what it does" command...
  local what=$1
  shift
  echo "play.sh: $what"
  if ! "$@" >>"$log" 2>&1; then
    echo "play.sh: $what failed; the whole log is in $log. Its end:" >&2
    tail -n 15 "$log" | sed 's/^/    /' >&2
    exit 1
  fi
}

step "checking the packages the game needs (scripts/setup.sh)" ./scripts/setup.sh
step "configuring the release build (build/release)" cmake --preset release
step "building the game and its content" \
  cmake --build --preset release --target tumblewick tw_content_beside_game -j "$(nproc)"

# Without a sound device SDL's ALSA back end prints a screenful of errors before the game goes on
# silently; with nothing to play through, ask SDL for its silent driver at once.
if [ -z "${SDL_AUDIODRIVER:-}" ] && [ ! -e /dev/snd ] && [ -z "${PULSE_SERVER:-}" ] &&
   [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ] && [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/pipewire-0" ]; then
  echo "play.sh: no sound device here; the game plays silently"
  export SDL_AUDIODRIVER=dummy
fi
echo "play.sh: starting the game (build/release/app/tumblewick)"
exec ./build/release/app/tumblewick "$@"
