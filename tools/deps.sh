#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages the game needs, and those its tests need:
#   tools/deps.sh game     what building and playing the game needs (./play.sh)
#   tools/deps.sh          the game's and the tests' (./test.sh)
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

# Building the game and running it in a window.
game=(
  build-essential cmake ninja-build pkg-config gettext
  nlohmann-json3-dev libcurl4-openssl-dev
  libsdl2-dev libx11-dev libepoxy-dev libglm-dev libimgui-dev libstb-dev libfontconfig-dev
  libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core ca-certificates
)
# The test suite, the fuzzers, the benchmarks and the package checks.
tests=(
  git python3
  clang libclang-rt-14-dev clang-tidy clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-runtime mono-mcs
  xvfb xauth
  desktop-file-utils appstream lintian
  valgrind
  python3-matplotlib
)

case "${1:-all}" in
  game) packages=("${game[@]}") ;;
  all) packages=("${game[@]}" "${tests[@]}") ;;
  *) echo "usage: $0 [game]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
