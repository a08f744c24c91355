#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# each for SECONDS, all in parallel. Usage: scripts/fuzz.sh SECONDS [TARGET...]
# (targets: level_file removed_list preferences save_file; default all).
# Working corpora, logs and crash files go to build/fuzz/; the seeds in fuzz/corpus/ and the
# shipped level files start each corpus. Exits non-zero when a target found a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"
shift
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(level_file removed_list preferences save_file)
fi

./scripts/setup.sh fuzz
out=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_BUILD_FUZZ=ON \
  -DTW_BUILD_TESTS=OFF -DTW_BUILD_BENCH=OFF -DTW_WERROR=OFF >/dev/null
build_list=("${targets[@]}")
cmake --build "$out" --target "${build_list[@]/#/fuzz_}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
pids=()
for t in "${build_list[@]}"; do
  corpus="$out/corpus/$t"
  mkdir -p "$corpus" "$out/artifacts/$t" "$out/logs"
  cp -n fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  if [ "$t" = level_file ] && [ -d content/levels ]; then
    find content/levels -name '*.json' -exec cp -n {} "$corpus"/ \;
  fi
  dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  "$out/fuzz/fuzz_$t" "$corpus" "${dict[@]}" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/$t/" >"$out/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!pids[@]}"; do
  t="${build_list[$i]}"
  if ! wait "${pids[$i]}"; then status=1; fi
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$out/logs/$t.log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -E '^#[0-9]+' "$out/logs/$t.log" | grep -o 'cov: [0-9]*' | tail -1 || true)
  ft=$(grep -E '^#[0-9]+' "$out/logs/$t.log" | grep -o 'ft: [0-9]*' | tail -1 || true)
  crashes=$(find "$out/artifacts/$t" -type f | wc -l)
  echo "$t: executions ${execs}, ${cov:-cov: ?}, ${ft:-ft: ?}, corpus $(find "$out/corpus/$t" -type f | wc -l) files, findings ${crashes} (log $out/logs/$t.log)"
done
exit $status
