#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The simulator's summary of six races of each pilot, byte for byte what it wrote when
# these files were stored (the game's version aside), with one game thread and with
# several racing at once.
set -u
bin="$1"
ref="$(dirname "$0")/referencia"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
sinversion() { sed 's/^  "version": ".*",$/  "version": "",/' "$1"; }

for hilos in 1 3; do
  for piloto in quieto azar cazacajas esquivador experto; do
    "$bin" simular --carreras 6 --semilla 20 --piloto "$piloto" --hilos "$hilos" --salida "$work/$piloto" \
      >"$work/$piloto.txt" || fail "simular $piloto exited with $?"
    cmp -s <(sinversion "$ref/$piloto.json") <(sinversion "$work/$piloto.json") ||
      fail "$piloto, $hilos threads: the summary differs: $(diff <(sinversion "$ref/$piloto.json") <(sinversion "$work/$piloto.json") | head)"
    cmp -s "$ref/$piloto.csv" "$work/$piloto.csv" || fail "$piloto, $hilos threads: the CSV differs"
    cmp -s "$ref/$piloto.txt" "$work/$piloto.txt" || fail "$piloto, $hilos threads: the printed summary differs"
  done
done
exit 0
