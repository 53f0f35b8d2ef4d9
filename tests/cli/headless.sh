#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The executable as a tester drives it: exit codes, byte-identical runs for the same seed
# and script, --frames against a script, data checked at launch, links kept in.
set -u
bin="$1"
data="$(cd "$(dirname "$0")/../../data" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --help | grep -q -- '--headless' || fail "--help does not list the options"
"$bin" --help | grep -q 'Exit codes: 0' || fail "--help does not list the exit codes"
"$bin" --version | grep -q '^cinco-carriles ' || fail "--version"
"$bin" --no-such-option 2>"$work/err"; [ $? -eq 2 ] || fail "a bad option must exit with 2"
grep -q "unknown option" "$work/err" || fail "a bad option needs a clear message"
"$bin" --headless 2>/dev/null; [ $? -eq 2 ] || fail "--headless without a script must exit with 2"
"$bin" --headless --script "$work/missing.txt" 2>/dev/null; [ $? -eq 2 ] || fail "a missing script must exit with 2"

cat > "$work/script.txt" <<'SCRIPT'
dump
frames 120
press NoSuchOperation
bad command here
dump
call Camera NoSuchOperation
seconds 1.5
dump
SCRIPT
for run in 1 2; do
  rm -rf "$work/profile"  # each run starts as a first launch
  "$bin" --headless --seed 42 --data-dir "$work/profile" --script "$work/script.txt" >"$work/out$run" 2>/dev/null ||
    fail "run $run exited with $?"
done
cmp -s "$work/out1" "$work/out2" || fail "the same seed and script gave different output"
[ "$(wc -l <"$work/out1")" -eq 6 ] || fail "expected 6 output lines, got $(wc -l <"$work/out1")"
grep -q '"scene":"Menu"' "$work/out1" || fail "the game does not open on the Menu scene"
"$bin" --headless --seed 1 --data-dir "$work/p" --script - <<<'dump' | grep -q '"frame":0' || fail "--script - reads standard input"

# --frames counts the script's frames too: the script stops at the last frame.
printf 'frames 10\ndump\nframes 100\ndump\n' |
  "$bin" --headless --frames 30 --data-dir "$work/p" --script - >"$work/limited" 2>"$work/limited.err" ||
  fail "a run cut short by --frames exited with $?"
[ "$(wc -l <"$work/limited")" -eq 1 ] && grep -q '"frame":10,' "$work/limited" ||
  fail "--frames 30 must keep the first dump (frame 10) and stop the script before the second"
grep -q "line 3 of the script" "$work/limited.err" || fail "a script cut short by --frames must say where"

# A broken race scene stops the launch (exit 1), named once with its line and field, and
# nothing is written to the profile.
cp -r "$data" "$work/rota"
sed -i '0,/"fieldOfView": 60/s//"fieldOfView": "sesenta"/' "$work/rota/scenes/Juego.json"
line=$(grep -n '"fieldOfView": "sesenta"' "$work/rota/scenes/Juego.json" | head -1 | cut -d: -f1)
"$bin" --headless --frames 1 --assets "$work/rota" --data-dir "$work/sin-perfil" 2>"$work/rota.err" >/dev/null
[ $? -eq 1 ] || fail "a broken race scene must stop the launch with exit code 1"
grep -q "scenes/Juego.json:$line: .*Camera.fieldOfView" "$work/rota.err" ||
  fail "the broken scene's message must name the file, line $line and the field: $(cat "$work/rota.err")"
[ "$(grep -c 'Juego.json' "$work/rota.err")" -eq 1 ] || fail "the broken scene is reported more than once"
[ ! -e "$work/sin-perfil/datos.dat" ] || fail "a launch refused for its data wrote the profile"

# A link opened headless is written down for the dump; no browser starts.
mkdir -p "$work/bin"
printf '#!/bin/sh\ntouch "%s/browser-started"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
printf 'frames 1\ncall CanvasScript AbrirURL\ndump\n' |
  PATH="$work/bin:$PATH" "$bin" --headless --data-dir "$work/p" --script - >"$work/links" 2>/dev/null ||
  fail "the link run exited with $?"
grep -q '"links":\["https://' "$work/links" || fail "the dump must list the link opened"
[ ! -e "$work/browser-started" ] || fail "a headless run started the browser"
# Whatever stands in the profile's place, the game never waits on it: a named pipe is kept
# aside at once and the run goes on; a file where the folder goes stops the launch with
# exit 1, as in the window; a pipe given as a replay is refused.
mkdir -p "$work/hostil"
mkfifo "$work/hostil/datos.dat" "$work/hostil/ajustes.json" "$work/tubo"
timeout 120 "$bin" --headless --data-dir "$work/hostil" --script /dev/null >/dev/null 2>"$work/hostil.err"
code=$?
[ $code -ne 124 ] || fail "a named pipe as the profile holds the game"
[ $code -eq 0 ] || fail "a named pipe as the profile: exit $code ($(cat "$work/hostil.err"))"
[ -p "$work/hostil/datos.dat.dañado" ] && [ -p "$work/hostil/ajustes.json.dañado" ] ||
  fail "the pipes were not kept aside: $(ls "$work/hostil")"
timeout 120 "$bin" --headless --replay "$work/tubo" >/dev/null 2>"$work/tubo.err"
code=$?
[ $code -eq 2 ] && grep -q "named pipe" "$work/tubo.err" || fail "a pipe as the replay: exit $code, $(cat "$work/tubo.err")"
touch "$work/soy-un-archivo"
"$bin" --headless --frames 1 --data-dir "$work/soy-un-archivo" >/dev/null 2>"$work/archivo.err"
code=$?
[ $code -eq 1 ] || fail "a file as the profile's folder must stop the launch with exit 1, not $code"
grep -q "the profile's folder" "$work/archivo.err" || fail "a file as the folder needs a clear message: $(cat "$work/archivo.err")"
# A save killed in the middle leaves its temporary file; the next launch removes the game's
# own and nothing else.
mkdir -p "$work/restos"
touch "$work/restos/datos.dat.tmp-Ab12Cd" "$work/restos/notas.txt.tmp-Ab12Cd"
"$bin" --headless --frames 1 --data-dir "$work/restos" >/dev/null 2>&1 || fail "the run over leftovers exited with $?"
[ ! -e "$work/restos/datos.dat.tmp-Ab12Cd" ] || fail "a killed save's temporary file was left"
[ -e "$work/restos/notas.txt.tmp-Ab12Cd" ] || fail "a file that is not the game's was removed"
echo "headless driver: ok"
