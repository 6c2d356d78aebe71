#!/usr/bin/env bash
# Installs build/package/tornesk_*.deb with apt-get as a user would, uses what
# it installed, and removes it again, checking that nothing is left behind.
# Needs root (or sudo); changes the system's packages, so it is not part of
# ./test.sh. Run scripts/package.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
deb=$(ls build/package/tornesk_*.deb)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
dpkg-query -L tornesk >"$scratch/files"

status=0
fail() { echo "FAIL: $*"; status=1; }
[ "$(command -v tornesk)" = /usr/bin/tornesk ] || fail "tornesk is not /usr/bin/tornesk"
[ "$(command -v tornesk-export)" = /usr/bin/tornesk-export ] || fail "no /usr/bin/tornesk-export"
env -u DISPLAY tornesk --version || fail "tornesk --version"
tornesk-export --version || fail "tornesk-export --version"
python3 tools/make_sample_scan.py "$scratch/sample" >/dev/null
tornesk-export --info "$scratch/sample/sample.pts" | head -2 || fail "tornesk-export --info"
tornesk-export --snapshot "$scratch/shot.png" --show triangles,texture "$scratch/sample/sample.pts" ||
  fail "tornesk-export --snapshot"
for page in tornesk tornesk-export; do
  man -w "$page" || fail "man does not find $page(1)"
done
desktop-file-validate /usr/share/applications/org.tornesk.Tornesk.desktop || fail "desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/org.tornesk.Tornesk.metainfo.xml ||
  fail "metainfo"
grep -q '^model/x-stereo-scan-points=.*org.tornesk.Tornesk.desktop' \
  /usr/share/applications/mimeinfo.cache || fail "the desktop does not open .pts files with tornesk"
grep -q ':model/x-stereo-scan-points:\*\.pts$' /usr/share/mime/globs2 ||
  fail "the MIME database does not know *.pts"

"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq tornesk >/dev/null
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then
    fail "left behind: $path"
  fi
done <"$scratch/files"
if dpkg-query -W -f='${Status}\n' tornesk 2>/dev/null | grep -q .; then
  fail "dpkg still lists tornesk: $(dpkg-query -W -f='${Status}' tornesk)"
fi
[ $status -eq 0 ] && echo "installed, used and removed cleanly"
exit $status
