#!/usr/bin/env bash
# Installs what is missing, builds, makes the bundled sample scan and shows it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh normal
python3 tools/make_sample_scan.py sample
if [ -x build/normal/app/tornesk ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/normal/app/tornesk sample/sample.pts
fi
exec build/normal/cli/tornesk-export --info sample/sample.pts
