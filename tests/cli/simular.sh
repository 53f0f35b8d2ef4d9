#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The simulator on a few races: its summary printed and written, two halves of a seed
# range merged into exactly what the whole run wrote, bad summaries refused.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" simular --carreras 6 --semilla 40 --piloto azar --salida "$work/todo" >"$work/out" || fail "simular exited with $?"
grep -q '^carreras 6, piloto azar' "$work/out" || fail "no summary printed: $(cat "$work/out")"
grep -q 'carreras para los 19 autos' "$work/out" || fail "the summary has no career"
grep -q '^seccion,clave,valor' "$work/todo.csv" || fail "no CSV written"
python3 -c "import json,sys; s=json.load(open(sys.argv[1])); assert s['cuentas']['carreras']==6 and sum(s['cuentas']['lugares']['Player'].values())==6" "$work/todo.json" ||
  fail "the JSON does not place the player in each race"

"$bin" simular --carreras 6 --semilla 40 --piloto azar --hasta 2 --salida "$work/a" >/dev/null || fail "the first half"
"$bin" simular --carreras 6 --semilla 40 --piloto azar --desde 2 --salida "$work/b" >/dev/null || fail "the second half"
"$bin" simular unir "$work/b.json" "$work/a.json" --salida "$work/unido" >/dev/null || fail "unir exited with $?"
cmp -s "$work/todo.json" "$work/unido.json" || fail "the merged halves differ from the whole: $(diff "$work/todo.json" "$work/unido.json" | head)"
cmp -s "$work/todo.csv" "$work/unido.csv" || fail "the merged CSV differs from the whole"

"$bin" simular unir "$work/a.json" "$work/a.json" --salida "$work/doble" 2>"$work/err"; [ $? -eq 2 ] || fail "a range merged twice must be refused"
grep -q "share races" "$work/err" || fail "no reason for the shared range"
echo '{"formato":1' >"$work/roto.json"
"$bin" simular unir "$work/roto.json" 2>"$work/err"; [ $? -eq 2 ] || fail "a broken summary must be refused"
"$bin" simular --carreras 2 --piloto volador 2>"$work/err"; [ $? -eq 2 ] || fail "an unknown pilot must be refused"
exit 0
