#!/usr/bin/env bash
# Fuzzes the console's script runner for a bounded time from the seed corpus.
# Usage: run_fuzz.sh FUZZER SEEDS DICT ARTIFACTS [SECONDS]
# SEEDS is a folder of seed inputs, or several folders and files joined by ':' (the files are
# copied into the run's own corpus).
# SECONDS defaults to QUARNIX_FUZZ_SECONDS, else 60. A crash leaves its input in ARTIFACTS and
# fails the test; copy it into tests/stress/fuzz_regressions/ once the fault is fixed.
set -euo pipefail
fuzzer=$1 seeds=$2 dict=$3 artifacts=$4
seconds=${5:-${QUARNIX_FUZZ_SECONDS:-60}}
if [ ! -x "$fuzzer" ]; then
  echo "fuzz: $fuzzer is not built (build it: cmake --preset fuzz && cmake --build --preset fuzz)" >&2
  exit 1
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/quarnix-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$artifacts"
seed_dirs=()
IFS=: read -ra seed_list <<<"$seeds"
for seed in "${seed_list[@]}"; do
  if [ -d "$seed" ]; then
    seed_dirs+=("$seed")
  else
    cp "$seed" "$work/corpus/"
  fi
done
status=0
# -1 on the budget check rejects slow inputs; leaks and sanitizer reports end the run.
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -dict="$dict" \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$work/corpus" "${seed_dirs[@]}" \
  >"$work/log" 2>&1 || status=$?
grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' \
  "$work/log" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log"
  echo "fuzz: the fuzzer stopped with status $status; inputs kept in $artifacts:" >&2
  ls -l "$artifacts" >&2
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
echo "fuzz: ${runs:-0} executions in ${seconds} s, no fault"
