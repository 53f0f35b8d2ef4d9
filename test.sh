#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs the whole test suite; then builds the game and its tests with Clang and runs
# them again. The last lines are CTest's summary of the Clang run.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
for preset in asan clang; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$jobs"
done
