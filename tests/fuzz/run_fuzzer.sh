#!/usr/bin/env bash
# run_fuzzer.sh FUZZER RUNS WORK INPUTS SEEDS...: first the inputs of faults once found
# (INPUTS/regressions, each once, whatever its size), then the fuzzer from INPUTS/seeds and the
# other seed folders (one that is absent is named and skipped). By default a short repeatable
# run (a fixed seed and number of runs, from a fresh corpus); with QUORREL_FUZZ_SECONDS set,
# that long, growing WORK/corpus across runs. Any finding fails the run and is kept in WORK/findings.
set -euo pipefail
fuzzer=$1 runs=$2 work=$3 inputs=$4
shift 4
mkdir -p "$work/findings"
options=(-timeout=10 -rss_limit_mb=1024 -artifact_prefix="$work/findings/")
if [ -d "$inputs/regressions" ]; then
  "$fuzzer" "${options[@]}" "$inputs"/regressions/*
fi
seeds=()
[ -d "$inputs/seeds" ] && seeds+=("$inputs/seeds")
for folder in "$@"; do
  if [ -d "$folder" ]; then
    seeds+=("$folder")
  else
    echo "run_fuzzer: no seeds from $folder, which is absent"
  fi
done
if [ -n "${QUORREL_FUZZ_SECONDS:-}" ]; then
  limit=(-max_total_time="$QUORREL_FUZZ_SECONDS")
else
  rm -rf "$work/corpus"
  limit=(-seed=1 -runs="$runs")
fi
mkdir -p "$work/corpus"
# The first folder is the one libFuzzer adds to: the seeds in the tree stay as they are.
exec "$fuzzer" "${limit[@]}" "${options[@]}" "$work/corpus" "${seeds[@]}"
