#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the game and starts it. Extra arguments go to the game
# (for example: ./play.sh --fullscreen).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/cinco-carriles "$@"
