#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need and this machine lacks,
# and makes the comma-decimal locale the tests switch to. A no-op when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libwxgtk3.2-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl-dev libegl-mesa0
  libpng-dev libcairo2-dev libtinygltf-dev libassimp-dev assimp-utils
  libeigen3-dev libnanoflann-dev
  xvfb xauth xdotool imagemagick poppler-utils
  clang libclang-rt-14-dev
  desktop-file-utils appstream shared-mime-info man-db
  locales
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The glTF exports are checked by the Khronos validator, a small npm package
# with no dependencies, kept in the build folder. Where npm or its registry is
# missing the check is skipped, not failed.
tools="$(cd "$(dirname "$0")/.." && pwd)/build/test-tools"
if [ ! -f "$tools/node_modules/gltf-validator/package.json" ] && command -v npm >/dev/null 2>&1; then
  (mkdir -p "$tools" &&
    timeout 120 npm install --prefix "$tools" --no-audit --no-fund --silent gltf-validator) ||
    echo "warning: could not install gltf-validator; its check is skipped" >&2
fi

# Tests prove that file formats do not follow the process locale; they need a
# comma-decimal locale to switch to.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: could not make de_DE.UTF-8" >&2
fi
