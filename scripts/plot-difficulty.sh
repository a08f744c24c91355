#!/usr/bin/env bash
# Draws the difficulty of the level set, level by level, to docs/difficulty.png: the rooms the
# ways out cross and their length (all mazes of a level added up), and the exits per maze.
# The figures come from `tumblewick-level stats --tsv`; gnuplot is installed when missing.
#
#   scripts/plot-difficulty.sh [-o FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
output=docs/difficulty.png
if [ "${1:-}" = -o ] && [ -n "${2:-}" ]; then output="$2"; elif [ $# -gt 0 ]; then
  echo "usage: scripts/plot-difficulty.sh [-o FILE]" >&2; exit 2
fi

./scripts/setup.sh
./scripts/setup.sh plot
cmake --preset release >/dev/null
cmake --build --preset release -j 8 --target tumblewick-level
work=$(mktemp -d "${TMPDIR:-/tmp}/tumblewick-plot.XXXXXX")
trap 'rm -rf "$work"' EXIT
./build/release/tools/level/tumblewick-level stats --tsv -o "$work/levels.tsv"

levels=$(($(wc -l < "$work/levels.tsv") - 1))
gnuplot <<GNUPLOT
set terminal pngcairo size 1200,600 font "DejaVu Sans,11"
set output "$output"
set datafile separator "\t"
set title "Difficulty of the level set"
set xlabel "level"
set ylabel "rooms crossed / path length (maze units)"
set y2label "exits per maze"
set y2tics
set ytics nomirror
set xrange [0.3:$levels + 0.7]
set yrange [0:*]
set y2range [0:3.5]
set key top left
set style fill solid 0.6 border -1
set boxwidth 0.7
set grid ytics
plot "$work/levels.tsv" using 1:7 with boxes lc rgb "#4d96ff" title "rooms crossed on the ways out", \
     "" using 1:6 with linespoints lw 2 pt 7 lc rgb "#ff8a3d" title "length of the ways out", \
     "" using 1:(\$4 / \$2) axes x1y2 with points pt 9 ps 1.5 lc rgb "#2a9d4a" title "exits per maze (right axis)"
GNUPLOT
echo "difficulty chart written to $output"
