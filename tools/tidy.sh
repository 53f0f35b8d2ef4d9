#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy with the checks of .clang-tidy over engine/ and Scripts/ (or over the
# files given), reading how each file is built from the clang preset's build. Exits
# non-zero on any finding. Takes a while: every file is parsed again.
#   tools/tidy.sh [-j N] [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
if [ "${1:-}" = "-j" ]; then
  jobs=$2
  shift 2
fi
command -v run-clang-tidy >/dev/null || { echo "tools/tidy.sh: clang-tidy is not installed (bash tools/deps.sh)" >&2; exit 2; }
[ -f build/clang/compile_commands.json ] || cmake --preset clang >/dev/null
if [ $# -eq 0 ]; then
  set -- "$(pwd)/(engine|Scripts)/.*\.cpp$"
fi
run-clang-tidy -p build/clang -j "$jobs" -quiet "$@"
