#!/usr/bin/env bash
# The scale benchmarks: whole processes, each against its baseline in the same
# run, interleaved, medians of RUNS runs, peak memory from GNU time.
#
#   bench/scale/run_scale_bench.sh [BUILD_DIR] [RUNS]
#
# Writes its inputs into a scratch folder (removed at exit) with
# make_bench_scan, then prints one table row per case and processor set
# (the first two processors, then all):
#   points-1M/5M/20M  tornesk-export --info on a bare file of image points,
#                     against literal_point_reader (fgets + sscanf + malloc)
#   full              --info on 1M image points, 2M edges, 2M triangles and a
#                     640 x 480 picture, against the literal reader on its
#                     point file (and CloudCompare opening the same mesh from
#                     binary PLY, when it is installed)
#   full-drawn        --snapshot with triangles, colour and texture against
#                     the literal reader; "drawing" is the snapshot's time less
#                     the --info run's: the rebuild and the first frame
#   fan/grid/repeat/skipped   --info on the linear-time cases (100k triangles
#                     and edges at one vertex, a grid of as many, 100k "0 0 0",
#                     10M skipped lines and a 10 MB line), seconds and peak MiB
# Not run by ctest: it takes minutes and wants a quiet machine.
set -euo pipefail
build=${1:-build/normal}
runs=${2:-3}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
# Copies, so that a rebuild meanwhile changes nothing that is being measured.
for tool in cli/tornesk-export bench/scale/literal_point_reader bench/scale/make_bench_scan; do
  [ -x "$build/$tool" ] || { echo "missing $build/$tool: build first" >&2; exit 1; }
  cp "$build/$tool" "$scratch/"
done
export=$scratch/tornesk-export
literal=$scratch/literal_point_reader
generate=$scratch/make_bench_scan
all=$(seq -s, 0 $(($(nproc) - 1)))

"$generate" points 1000000 "$scratch/points-1M.pts" &
"$generate" points 5000000 "$scratch/points-5M.pts" &
"$generate" points 20000000 "$scratch/points-20M.pts" &
"$generate" full "$scratch/full" &
"$generate" ply "$scratch/full.ply" &
"$generate" fan 100000 "$scratch/fan" &
"$generate" grid 100000 "$scratch/grid" &
"$generate" repeat 100000 "$scratch/repeat" &
"$generate" skipped 10000000 "$scratch/skipped.pts" &
wait

# One run: prints "seconds kilobytes".
measure() {
  local cpus=$1
  shift
  /usr/bin/time -f "%e %M" -o "$scratch/time" taskset -c "$cpus" "$@" >/dev/null 2>&1 || true
  cat "$scratch/time"
}

median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

count_points() { "$export" --info "$1" | awk -F': ' '/^points:/ {print $2}'; }

printf '%-12s %-6s %9s %9s %8s %10s %10s\n' case cores seconds baseline ratio "B/point" "base B/pt"
# Runs command_a and command_b in turn, runs times each; sets ta, ma, tb, mb
# (median seconds and peak KiB).
pair() {
  local cpus=$1 i
  for ((i = 0; i < runs; i++)); do
    measure "$cpus" "${command_a[@]}" >>"$scratch/a"
    measure "$cpus" "${command_b[@]}" >>"$scratch/b"
  done
  ta=$(cut -d' ' -f1 "$scratch/a" | median)
  ma=$(cut -d' ' -f2 "$scratch/a" | median)
  tb=$(cut -d' ' -f1 "$scratch/b" | median)
  mb=$(cut -d' ' -f2 "$scratch/b" | median)
  rm -f "$scratch/a" "$scratch/b"
}
cores_of() { echo "$1" | tr ',' '\n' | wc -l; }
row() {
  local name=$1 cpus=$2 points=$3
  pair "$cpus"
  awk -v n="$name" -v ta="$ta" -v tb="$tb" -v ma="$ma" -v mb="$mb" -v p="$points" \
    -v cores="$(cores_of "$cpus")" 'BEGIN {
      printf "%-12s %-6s %9.3f %9.3f %7.1fx %10.0f %10.0f\n", n, cores, ta, tb, (ta > 0 ? tb / ta : 0),
        ma * 1024 / p, mb * 1024 / p }'
}
# A case without a baseline: seconds and peak MiB.
plain_row() {
  local name=$1 cpus=$2
  command_b=(true)
  pair "$cpus"
  awk -v n="$name" -v ta="$ta" -v ma="$ma" -v cores="$(cores_of "$cpus")" 'BEGIN {
      printf "%-12s %-6s %9.3f %28.0f MiB peak\n", n, cores, ta, ma / 1024 }'
}

for cpus in 0,1 "$all"; do
  for size in 1M 5M 20M; do
    file=$scratch/points-$size.pts
    command_a=("$export" --info "$file")
    command_b=("$literal" "$file")
    row "points-$size" "$cpus" "$(count_points "$file")"
  done
  command_a=("$export" --info "$scratch/full.pts")
  command_b=("$literal" "$scratch/full.pts")
  row full "$cpus" 1000000
  opened=$ta
  command_a=("$export" --snapshot "$scratch/drawn.png" --show triangles,color,texture
    "$scratch/full.pts")
  row full-drawn "$cpus" 1000000
  awk -v d="$ta" -v o="$opened" -v l="$tb" -v cores="$(cores_of "$cpus")" 'BEGIN {
      printf "%-12s %-6s %9.3f %9.3f %7.2f of the literal reading\n", "drawing", cores, d - o, l,
        (l > 0 ? (d - o) / l : 0) }'
  for name in fan grid repeat; do
    command_a=("$export" --info "$scratch/$name.pts")
    plain_row "$name" "$cpus"
  done
  command_a=("$export" --info "$scratch/skipped.pts")
  plain_row skipped "$cpus"
done

if command -v CloudCompare >/dev/null; then
  for cpus in 0,1 "$all"; do
    command_a=(env QT_QPA_PLATFORM=offscreen CloudCompare -SILENT -NO_TIMESTAMP -O "$scratch/full.ply")
    command_b=(env QT_QPA_PLATFORM=offscreen CloudCompare -SILENT -NO_TIMESTAMP)
    row "CC-ply" "$cpus" 1000000
  done
  echo "CC-ply: CloudCompare opening the full scan's mesh from binary PLY; baseline: its start-up alone"
fi
