#!/usr/bin/env bash
# Builds the save-file fuzzer into BUILD_DIR (incrementally) and runs it for
# SECONDS on BUILD_DIR/corpus, which starts as a copy of tests/fuzz/corpus and
# keeps what earlier runs found. Nothing is written into the source tree.
# Exits non-zero when the fuzzer finds a crash (the input is left in BUILD_DIR).
#   usage: tests/fuzz/run.sh BUILD_DIR SECONDS
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR SECONDS" >&2
  exit 2
fi
build_dir=$1
seconds=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

export CC=clang CXX=clang++
cmake -S "$here" -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir"

mkdir -p "$build_dir/corpus"
cp "$here"/corpus/* "$build_dir/corpus/"

# Save files are well under 4 KiB; longer inputs only slow the search.
"$build_dir/leer_datos_fuzz" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build_dir/" \
  "$build_dir/corpus"
