#!/usr/bin/env bash
# Configures and builds one configuration: normal (default) or asan.
# Usage: scripts/build.sh [normal|asan] [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
config=${1:-normal}
shift || true
case "$config" in
  normal) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=Debug -DTORNESK_SANITIZE=ON -DTORNESK_BENCH=OFF) ;;
  *) echo "unknown configuration: $config" >&2; exit 64 ;;
esac
cmake -S . -B "build/$config" -G Ninja -DTORNESK_WERROR=ON "${flags[@]}" "$@" >/dev/null
cmake --build "build/$config" -j "$(nproc)"
