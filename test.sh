#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the game and its tests need and is missing, builds everything with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs the whole test suite. The last
# lines are CTest's summary.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
jobs=$(nproc 2>/dev/null || echo 2)
ctest --preset asan -j "$jobs"
