#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The chart script draws a small summary of the simulator into two PNG files; skipped
# (77) when matplotlib is not installed.
set -u
bin="$1"; tool="$2"
# Debian's python3, which has its matplotlib, before any other on the path.
py=/usr/bin/python3; [ -x "$py" ] || py=python3
"$py" -c 'import matplotlib' 2>/dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" simular --carreras 3 --semilla 9 --piloto quieto --salida "$work/s" >/dev/null || { echo "FAIL: simular"; exit 1; }
"$py" "$tool" "$work/s.json" "$work/png" || { echo "FAIL: the chart script"; exit 1; }
for f in lugares habilidades; do
  head -c 8 "$work/png/$f.png" | od -An -c | grep -q 'P   N   G' || { echo "FAIL: $f.png is not a PNG"; exit 1; }
done
exit 0
