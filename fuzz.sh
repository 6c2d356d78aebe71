#!/usr/bin/env bash
# Runs every fuzz target at once, each for SECONDS (default 600), on inputs of
# up to 64 KiB. Corpora grow in build/fuzz/corpus/<target> (the repo's seeds
# are only read), crashing inputs land in build/fuzz/artifacts, logs in
# build/fuzz/logs; FUZZ_BUILD_DIR names another folder than build/fuzz.
# FUZZ_FORKS=N gives each target N worker processes. Exits non-zero when any
# target found a fault.
# Usage: ./fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-600}
forks=${FUZZ_FORKS:-1}

source tests/fuzz/targets.sh
build=${FUZZ_BUILD_DIR:-build/fuzz}
fuzz_build "$build"

work=$build
mkdir -p "$work/artifacts" "$work/logs"
scratch=$(fuzz_scratch tornesk-fuzz)
trap 'rm -rf "$scratch"' EXIT

fork_option=()
[ "$forks" -gt 1 ] && fork_option=(-fork="$forks" -ignore_crashes=0)

pids=()
for target in "${FUZZ_TARGETS[@]}"; do
  name=${target#fuzz_}
  mkdir -p "$work/corpus/$name"
  TMPDIR="$scratch" "$work/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    $(fuzz_options "$name" 65536) "${fork_option[@]}" -artifact_prefix="$work/artifacts/$name-" \
    "$work/corpus/$name" "tests/fuzz/corpus/$name" >"$work/logs/$name.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!FUZZ_TARGETS[@]}"; do
  target=${FUZZ_TARGETS[$i]}
  name=${target#fuzz_}
  if wait "${pids[$i]}"; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  stats=$(grep -Eo '#[0-9]+.*(cov|ft): [0-9]+.*' "$work/logs/$name.log" | tail -1 || true)
  echo "$target: $result  $stats"
done
[ $status -eq 0 ] || echo "crashing inputs: $work/artifacts; logs: $work/logs" >&2
exit $status
