#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzzers into BUILD_DIR (incrementally) and runs one for SECONDS:
# the save-file reader's on BUILD_DIR/corpus, which starts as a copy of
# tests/fuzz/corpus, or with `repeticion` the replay reader's on
# BUILD_DIR/corpus_repeticion, from tests/fuzz/corpus_repeticion; each keeps what
# earlier runs found. Nothing is written into the source tree.
# Exits non-zero when the fuzzer finds a crash (the input is left in BUILD_DIR).
#   usage: tests/fuzz/run.sh BUILD_DIR SECONDS [repeticion]
set -euo pipefail

if [ $# -ne 2 ] && { [ $# -ne 3 ] || [ "$3" != repeticion ]; }; then
  echo "usage: $0 BUILD_DIR SECONDS [repeticion]" >&2
  exit 2
fi
build_dir=$1
seconds=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

export CC=clang CXX=clang++
cmake -S "$here" -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir"

if [ $# -eq 3 ]; then
  mkdir -p "$build_dir/corpus_repeticion"
  cp "$here"/corpus_repeticion/* "$build_dir/corpus_repeticion/"
  # A replay of a long race runs to some hundred KiB; the reader's limits show in less.
  exec "$build_dir/leer_repeticion_fuzz" \
    -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build_dir/" \
    "$build_dir/corpus_repeticion"
fi

mkdir -p "$build_dir/corpus"
cp "$here"/corpus/* "$build_dir/corpus/"

# Save files are well under 4 KiB; longer inputs only slow the search.
"$build_dir/leer_datos_fuzz" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build_dir/" \
  "$build_dir/corpus"
