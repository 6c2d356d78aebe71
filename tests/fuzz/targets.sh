# The fuzz targets, how they are built and the options they run with, for
# scripts/fuzz-smoke.sh and fuzz.sh (sourced from the repo's root, not run).

FUZZ_TARGETS=(fuzz_point_file fuzz_index_file fuzz_ppm fuzz_open_sequence fuzz_number_paths fuzz_ply)

# fuzz_options NAME [MAX_LEN]: what must hold for any input of target NAME
# (no allocation beyond 64 MB, far more than any input justifies, no input slower than a few seconds), its
# dictionary, and the longest input it is given.
fuzz_options() {
  local name=$1
  local max_len=${2:-4096}
  # A line piece is at most 511 bytes; longer inputs add nothing.
  [ "$name" = number_paths ] && max_len=512
  echo "-rss_limit_mb=1024 -malloc_limit_mb=64 -timeout=10 -max_len=$max_len" \
    "-dict=tests/fuzz/dict/$name.dict"
}

# fuzz_build DIR: configures DIR for the fuzz targets with clang and builds
# them, so that the smoke run and the long run test the same build.
fuzz_build() {
  CC=clang CXX=clang++ cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTORNESK_FUZZ=ON -DTORNESK_WERROR=ON -DTORNESK_GUI=OFF -DTORNESK_BENCH=OFF >/dev/null
  cmake --build "$1" -j "$(nproc)" --target "${FUZZ_TARGETS[@]}"
}

# fuzz_scratch NAME: makes a fresh folder NAME.XXXXXX for the files the
# targets write, in memory (/dev/shm) where it can, and prints its path. The
# caller removes it: libFuzzer leaves without running exit handlers.
fuzz_scratch() {
  local parent=/dev/shm
  [ -d "$parent" ] && [ -w "$parent" ] || parent=${TMPDIR:-/tmp}
  mktemp -d "$parent/$1.XXXXXX"
}
