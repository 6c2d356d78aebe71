#!/usr/bin/env bash
# Installs what is missing, builds a normal and a sanitizer configuration, and
# runs the whole test suite on both, headless (its own Xvfb for the GUI tests).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
export LC_ALL=C.UTF-8
# GUI tests and the toolkit's settings never touch the user's own folders.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

status=0
for config in normal asan; do
  echo "=== build: $config"
  scripts/build.sh "$config"
  echo "=== test: $config"
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "build/$config" --output-on-failure -j "$(nproc)" || status=1
done
if [ -x scripts/fuzz-smoke.sh ]; then
  echo "=== fuzz smoke"
  scripts/fuzz-smoke.sh || status=1
fi
exit $status
