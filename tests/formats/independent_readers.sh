#!/usr/bin/env bash
# The exports as other programs read them: the sample scan written as PLY
# (both encodings), OBJ and glTF by the built tornesk-export, then read by
# Assimp's command-line tool and checked by the Khronos glTF validator, each
# where it is installed (scripts/setup.sh installs both). Skipped when neither
# is there.
# Usage: independent_readers.sh path/to/tornesk-export path/to/make_sample_scan.py VALIDATOR_DIR
set -euo pipefail
tool=$1
make_scan=$2
validator=$3

have_assimp=false
have_validator=false
command -v assimp >/dev/null 2>&1 && have_assimp=true
command -v node >/dev/null 2>&1 && [ -f "$validator/package.json" ] && have_validator=true
if ! $have_assimp && ! $have_validator; then
  echo "neither assimp nor the glTF validator installed: skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$make_scan" "$work" >/dev/null
"$tool" --ply "$work/s.ply" --ply-ascii "$work/t.ply" --obj "$work/s.obj" --gltf "$work/s.glb" \
  "$work/sample.pts"

status=0
fail() {
  echo "FAILED: $*" >&2
  status=1
}

# The sample scan: 18797 points, 36894 triangles.
if $have_assimp; then
  for file in s.ply t.ply s.obj s.glb; do
    info=$(assimp info "$work/$file" 2>&1 | grep -v '%$' || true)
    faces=$(echo "$info" | awk '/^Faces:/ { print $2 }')
    primitives=$(echo "$info" | awk '/^Primitive Types:/ { print $3 }')
    case $file in
      *.ply) expected_faces=36894 expected_primitives=triangles ;;
      # The edges are lines of their own, beside the triangles.
      *) expected_faces=$((36894 + 37246)) expected_primitives=linestriangles ;;
    esac
    [ "$faces" = "$expected_faces" ] || fail "assimp reads $faces faces from $file, not $expected_faces"
    [ "$primitives" = "$expected_primitives" ] ||
      fail "assimp reads $primitives from $file, not $expected_primitives"
    case $file in
      *.ply) echo "$info" | grep -q '^Vertices: *18797$' || fail "assimp's vertex count of $file" ;;
    esac
  done
  echo "assimp: PLY, OBJ and glTF read with the scan's counts"
fi

if $have_validator; then
  NODE_PATH=$(dirname "$validator") node - "$work/s.glb" <<'JS' || fail "the glTF validator refused s.glb"
const fs = require('fs');
const validator = require('gltf-validator');
validator.validateBytes(new Uint8Array(fs.readFileSync(process.argv[2])))
  .then((report) => {
    const issues = report.issues;
    for (const m of issues.messages.filter((m) => m.severity <= 1)) {
      console.error(`${m.code} ${m.pointer || ''}: ${m.message}`);
    }
    console.log(`glTF validator: ${issues.numErrors} errors, ${issues.numWarnings} warnings`);
    process.exit(issues.numErrors + issues.numWarnings > 0 ? 1 : 0);
  })
  .catch((error) => { console.error(error); process.exit(1); });
JS
fi
exit $status
