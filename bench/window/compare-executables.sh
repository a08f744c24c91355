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

seconds() {  # EXE FRAMES: "wall cpu" seconds of one run from a fresh copy of the save
  rm -rf "$work/data" && mkdir -p "$work/data" && printf '%s' "$save" > "$work/data/save.json"
  local TIMEFORMAT='%R %U %S'  # bash's own timing: wall, then the CPU of every thread of the run
  { time "$1" --scene Main --size 540x960 --frames "$2" --frame-time 0.0166667 --autoplay 1 --seed 7 \
      --data-dir "$work/data" > "$work/log" 2>&1; } 2> "$work/time"
  if grep -q "\[GameManager\] Saved game" "$work/log"; then  # a repaired save: not the scene meant
    grep "\[GameManager\] Saved game" "$work/log" >&2
    exit 1
  fi
  awk '{print $1, $2 + $3}' "$work/time"
}
per_frame() {  # EXE: "wall cpu" milliseconds per frame
  local a b
  a=$(seconds "$1" "$short")
  b=$(seconds "$1" "$long")
  printf '%s\n%s\n' "$a" "$b" | awk -v n=$((long - short)) 'NR == 1 {w = $1; c = $2} NR == 2 {print ($1 - w) * 1000 / n, ($2 - c) * 1000 / n}'
}
median() { sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }

# The wall-clock frame is what a player waits for; the CPU time of all threads (Mesa's software
# renderer draws on many) is the work behind it, and moves less when other programs load the machine.
printf 'round  old ms/frame  new ms/frame  new/old   old cpu ms  new cpu ms  new/old\n'
ratios=() cpu_ratios=()
for ((r = 0; r < rounds; ++r)); do
  if ((r % 2 == 0)); then o=$(per_frame "$old"); n=$(per_frame "$new"); else n=$(per_frame "$new"); o=$(per_frame "$old"); fi
  read -r ow oc <<< "$o"
  read -r nw nc <<< "$n"
  ratio=$(echo "$nw / $ow" | bc -l)
  cpu_ratio=$(echo "$nc / $oc" | bc -l)
  ratios+=("$ratio")
  cpu_ratios+=("$cpu_ratio")
  printf '%5d  %12.2f  %12.2f  %7.3f  %10.2f  %10.2f  %7.3f\n' "$r" "$ow" "$nw" "$ratio" "$oc" "$nc" "$cpu_ratio"
done
printf 'median new/old: %.3f wall-clock, %.3f CPU\n' "$(printf '%s\n' "${ratios[@]}" | median)" \
  "$(printf '%s\n' "${cpu_ratios[@]}" | median)"
