#!/usr/bin/env bash
# The windowed frame of two builds of the game side by side, as a player meets it: each build plays
# the level object with the most wall pieces (level index 27, level object 0 of the shipped set, the
# one window_bench names in its label; LEVEL and OBJECT choose another) with 150 balls at 540 x 960
# in a real window, the bot turning the maze, with a fixed frame time. The shipped ball ceiling is
# lower, so both builds read a copy of content/game.json that allows 150 (TUMBLEWICK_CONTENT_DIR). A frame's cost is
# the difference between a long and a short run over the frames between them, so start-up drops
# out; the builds take turns, the first one alternating from round to round.
# Usage (Mesa's software GL on a virtual display):
#   xvfb-run -a -s "-screen 0 1920x2400x24" env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
#     bench/window/compare-executables.sh OLD/tumblewick NEW/tumblewick [ROUNDS]
set -euo pipefail
shopt -s inherit_errexit  # a failed run inside $(...) stops the script
old="$1" new="$2" rounds="${3:-6}"
short=30 long=330
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
level="${LEVEL:-27}" object="${OBJECT:-0}"
save='{"game":{"activeLevelIndex":'"$level"',"activeLevelObjIndex":'"$object"',"numSpheresTotal":150,"numSpheresOut":0,"score":0,"numLevelsLeftTillBallIncrease":10}}'
mkdir -p "$work/overlay"
sed -E 's/"maxNumBalls": *[0-9]+/"maxNumBalls": 150/' "$(dirname "$0")/../../content/game.json" > "$work/overlay/game.json"
export TUMBLEWICK_CONTENT_DIR="$work/overlay"

seconds() {  # EXE FRAMES: wall-clock seconds of one run from a fresh copy of the save
  rm -rf "$work/data" && mkdir -p "$work/data" && printf '%s' "$save" > "$work/data/save.json"
  local start end
  start=$(date +%s.%N)
  "$1" --scene Main --size 540x960 --frames "$2" --frame-time 0.0166667 --autoplay 1 --seed 7 \
    --data-dir "$work/data" > "$work/log" 2>&1
  end=$(date +%s.%N)
  if grep -q "\[GameManager\] Saved game" "$work/log"; then  # a repaired save: not the scene meant
    grep "\[GameManager\] Saved game" "$work/log" >&2
    exit 1
  fi
  echo "$end - $start" | bc -l
}
per_frame() {  # EXE: milliseconds per frame
  local a b
  a=$(seconds "$1" "$short")
  b=$(seconds "$1" "$long")
  echo "($b - $a) * 1000 / ($long - $short)" | bc -l
}

printf 'round  old ms/frame  new ms/frame  new/old\n'
ratios=()
for ((r = 0; r < rounds; ++r)); do
  if ((r % 2 == 0)); then o=$(per_frame "$old"); n=$(per_frame "$new"); else n=$(per_frame "$new"); o=$(per_frame "$old"); fi
  ratio=$(echo "$n / $o" | bc -l)
  ratios+=("$ratio")
  printf '%5d  %12.2f  %12.2f  %7.3f\n' "$r" "$o" "$n" "$ratio"
done
printf 'median new/old: %.3f\n' "$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}')"
