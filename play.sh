#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the game needs and is missing, builds the game alone (no tests, no
# benchmarks) and starts it. Extra arguments go to the game (for example:
# ./play.sh --fullscreen).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh game
cmake --preset play >/dev/null
cmake --build --preset play
exec ./build/play/cinco-carriles "$@"
