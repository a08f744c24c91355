#!/usr/bin/env bash
# The frames around level and maze changes of two builds side by side: both level_change_bench
# executables run in turns on one core (the first one alternating from round to round), and every
# figure is the median of its rounds, old beside new with new/old.
# Usage:
#   bench/game/compare-level-change.sh OLD/level_change_bench NEW/level_change_bench [ROUNDS] [CPU]
# An old build: git worktree add /tmp/old <commit>; copy this folder's LevelChangeBench.cpp,
# LargestMaze.* and CMakeLists.txt into /tmp/old/bench/game when it lacks them; then
#   cmake --preset release -S /tmp/old && cmake --build /tmp/old/build/release --target level_change_bench
set -euo pipefail
old="$1" new="$2" rounds="${3:-5}" cpu="${4:-2}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for ((r = 0; r < rounds; ++r)); do
  if ((r % 2 == 0)); then order=(old new); else order=(new old); fi
  for side in "${order[@]}"; do
    exe="$old"; [ "$side" = new ] && exe="$new"
    taskset -c "$cpu" "$exe" 3 | grep -v '^#' >> "$work/$side"
  done
done

median() {  # NAME FILE: the median of the figure over the rounds
  grep "^$1 " "$2" | awk '{print $2}' | sort -g | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'
}
printf '%-36s %10s %10s %8s\n' figure old new new/old
for name in $(awk '{print $1}' "$work/new" | awk '!seen[$0]++'); do
  o=$(median "$name" "$work/old")
  n=$(median "$name" "$work/new")
  ratio=$(awk -v o="$o" -v n="$n" 'BEGIN {if (o == 0) print "-"; else printf "%.3f", n / o}')
  printf '%-36s %10s %10s %8s\n' "$name" "$o" "$n" "$ratio"
done
