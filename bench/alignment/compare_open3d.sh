#!/usr/bin/env bash
# Compares tornesk-export --align with Open3D's point-to-plane ICP (normals
# from 20 neighbours, the same first correspondence distance, at most 30
# iterations) on generated pairs of scans, both as whole processes reading the
# same files, runs interleaved. Prints each side's median wall and CPU time,
# their ratio and each side's error against the known motion. Needs
# python3-open3d; not part of the test run.
#
# Usage: bench/alignment/compare_open3d.sh [BUILD_DIR] [RUNS] [POINTS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build/normal}" && pwd)
runs=${2:-5}
points=${3:-1000000}
tool="$build/cli/tornesk-export"
python=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Seconds of wall clock and of CPU (user + system) of one whole process.
timed() {
  local times="$work/times"
  /usr/bin/time -f "%e %U %S" -o "$times" "$@" >/dev/null
  awk '{ print $1, $2 + $3 }' "$times"
}

compare() {
  local name=$1
  shift
  local pair="$work/$name"
  "$python" "$here/make_alignment_pair.py" "$pair" --points "$points" "$@"
  # Our first match distance: a tenth of the second scan's bounding box diagonal.
  local distance
  distance=$("$python" -c "import numpy as n, sys; p = n.loadtxt(sys.argv[1]); \
print(repr(0.1 * float(n.linalg.norm(p.max(0) - p.min(0)))))" "$pair/second.pts")
  : >"$pair/ours.times"
  : >"$pair/open3d.times"
  for _ in $(seq "$runs"); do
    timed "$tool" --align "$pair/ours.txt" --second "$pair/second.pts" "$pair/first.pts" \
      >>"$pair/ours.times"
    timed "$python" "$here/open3d_align.py" "$pair/first.pts" "$pair/second.pts" \
      "$pair/open3d.txt" --distance "$distance" --iterations 30 >>"$pair/open3d.times"
  done
  local ours_wall ours_cpu theirs_wall theirs_cpu
  ours_wall=$(cut -d' ' -f1 "$pair/ours.times" | median)
  ours_cpu=$(cut -d' ' -f2 "$pair/ours.times" | median)
  theirs_wall=$(cut -d' ' -f1 "$pair/open3d.times" | median)
  theirs_cpu=$(cut -d' ' -f2 "$pair/open3d.times" | median)
  echo "== $name: $points points a scan, $* (medians of $runs runs)"
  echo "tornesk-export --align: wall $ours_wall s, cpu $ours_cpu s"
  "$tool" --align "$pair/ours.txt" --second "$pair/second.pts" "$pair/first.pts" | tr '\n' ' '
  echo
  "$python" "$here/alignment_error.py" "$pair/first.pts" "$pair/truth.txt" "$pair/ours.txt"
  echo "Open3D registration_icp: wall $theirs_wall s, cpu $theirs_cpu s"
  "$python" "$here/alignment_error.py" "$pair/first.pts" "$pair/truth.txt" "$pair/open3d.txt"
  awk -v a="$ours_wall" -v b="$theirs_wall" -v c="$ours_cpu" -v d="$theirs_cpu" \
    'BEGIN { printf "Open3D / tornesk: wall %.2f, cpu %.2f\n", b / a, d / c }'
}

compare partial-noisy --overlap 0.7 --noise 0.001
compare exact-copy --overlap 1 --noise 0 --copy
