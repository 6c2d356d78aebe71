#!/usr/bin/env bash
# Builds the fuzz targets with clang (build/fuzz, or $FUZZ_BUILD_DIR) and runs each one for a small
# fixed number of inputs, starting from its seed corpus in tests/fuzz/corpus.
# Exits non-zero when any target crashes, leaks, hangs or allocates too much;
# the input that did it is kept in build/fuzz/artifacts. Without clang it
# skips, successfully.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${FUZZ_SMOKE_RUNS:-2000}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz smoke: clang++ not found, skipped"
  exit 0
fi

source tests/fuzz/targets.sh
build=${FUZZ_BUILD_DIR:-build/fuzz}
fuzz_build "$build"

# New inputs found during the run go to a scratch folder, never into the repo.
scratch=$(fuzz_scratch tornesk-fuzz-smoke)
trap 'rm -rf "$scratch"' EXIT
artifacts=$build/artifacts
mkdir -p "$artifacts"

status=0
for target in "${FUZZ_TARGETS[@]}"; do
  name=${target#fuzz_}
  mkdir -p "$scratch/$name"
  log="$scratch/$name.log"
  if TMPDIR="$scratch" "$build/tests/fuzz/$target" -runs="$runs" -seed=1 \
      $(fuzz_options "$name") -artifact_prefix="$artifacts/$name-" \
      "$scratch/$name" "tests/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "fuzz smoke: $target ok ($(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1))"
  else
    echo "fuzz smoke: $target FAILED" >&2
    tail -n 60 "$log" >&2
    status=1
  fi
done
exit $status
