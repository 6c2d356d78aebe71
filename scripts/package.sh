#!/usr/bin/env bash
# Builds the Debian package build/package/tornesk_VERSION_ARCH.deb: a release
# build with Debian's packaging flags (no tests, no benchmarks), installed
# under /usr, its dependencies computed by dpkg-shlibdeps. Then runs lintian
# on it when lintian is there.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# What building and checking a package needs beyond the build itself.
missing=()
for p in dpkg-dev file lintian; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

# The flags dpkg-buildflags gives a Debian package, with all of its hardening
# (immediate binding, -z now, included).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export CFLAGS CXXFLAGS LDFLAGS CPPFLAGS
CFLAGS=$(dpkg-buildflags --get CFLAGS)
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
CPPFLAGS=

# A fresh tree: CMake reads the flags from the environment only when it first
# configures one.
build=build/deb
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF -DTORNESK_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

rm -rf build/package
(cd "$build" && cpack -B "$PWD/../package" >/dev/null)
rm -rf build/package/_CPack_Packages
deb=$(ls build/package/tornesk_*.deb)
echo "$deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

# Errors fail the script; warnings and notes are printed for a look.
lintian --info --display-info "$deb"
