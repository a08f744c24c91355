#!/usr/bin/env bash
# Measures the pace of the level set: the self-playing mode plays every level once, headless and
# deterministic, at the ball count a new game has there and at the game's ceiling (the end game),
# several levels at a time, and the table goes to docs/pace.md.
#
#   scripts/pace.sh [--jobs N] [--frame-time SECONDS] [--seed N] [--plans "new-game ceiling"] [-o FILE]
#
# --jobs: levels played at once (default: the cores, at most 6); the figures do not depend on it.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
(( jobs > 6 )) && jobs=6
frame_time=0.0166667
seed=7
plans="new-game ceiling"
output=docs/pace.md
while (( $# )); do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    --frame-time) frame_time="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --plans) plans="$2"; shift 2 ;;
    -o) output="$2"; shift 2 ;;
    *) echo "usage: scripts/pace.sh [--jobs N] [--frame-time SECONDS] [--seed N] [--plans \"new-game ceiling\"] [-o FILE]" >&2
       exit 2 ;;
  esac
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "scripts/pace.sh: --jobs takes a whole number above 0" >&2; exit 2; }

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j 8 --target tumblewick-pace
tool=./build/release/tools/pace/tumblewick-pace

work=$(mktemp -d "${TMPDIR:-/tmp}/tumblewick-pace.XXXXXX")
trap 'rm -rf "$work"' EXIT
levels=$("$tool" levels)
for plan in $plans; do
  mkdir -p "$work/$plan"
  seq 1 "$levels" | xargs -P "$jobs" -I{} \
    "$tool" run {} --balls "$plan" --frame-time "$frame_time" --seed "$seed" -o "$work/$plan/{}.json"
done

command="scripts/pace.sh --frame-time $frame_time --seed $seed --plans \"$plans\""
mapfile -t runs < <(for plan in $plans; do seq 1 "$levels" | sed "s|.*|$work/$plan/&.json|"; done)
"$tool" table "${runs[@]}" --command "$command" -o "$output"
echo "pace table written to $output"
