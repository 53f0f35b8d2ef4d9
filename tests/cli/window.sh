#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game in a window, driven as in a headless run: the script comes through the same
# reader, and --frames counts its frames too. Each drawn frame writes one line of
# CINCO_FRAME_TIMES, so the file tells how many frames the window ran after the script.
#   window.sh BINARY
# Needs xvfb-run (Debian packages xvfb and xauth).
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v xvfb-run >/dev/null || fail "xvfb-run is missing (Debian packages xvfb and xauth)"

# window SCRIPT ARGS...: runs on a virtual screen of its own; stdout to $work/out.
window() {
    local script=$1
    shift
    rm -f "$work/times"
    # A run that never ends is a failure of its own (exit 124), not the whole test's timeout.
    printf "$script" | CINCO_FRAME_TIMES="$work/times" timeout 150 xvfb-run -a -s "-screen 0 640x360x24" \
        "$bin" --window 640x360 --seed 3 --data-dir "$work/profile" "$@" >"$work/out" 2>"$work/err"
}
drawn() { [ -f "$work/times" ] && wc -l <"$work/times" || echo 0; }

window '' --frames 12 || fail "a plain run exited with $? ($(tail -2 "$work/err"))"
[ "$(drawn)" -eq 12 ] || fail "--frames 12 drew $(drawn) frames"

# Pipes where the profile and the key table go are kept aside and never waited on; a file
# where the folder goes stops the window with exit 1, as without one.
rm -rf "$work/profile" && mkdir -p "$work/profile"
mkfifo "$work/profile/datos.dat" "$work/profile/controles.json"
window '' --frames 3
code=$?
[ $code -ne 124 ] || fail "a named pipe as the profile holds the window"
[ $code -eq 0 ] || fail "a named pipe as the profile: exit $code ($(tail -2 "$work/err"))"
[ -p "$work/profile/datos.dat.dañado" ] && [ -p "$work/profile/controles.json.dañado" ] ||
  fail "the pipes were not kept aside: $(ls "$work/profile")"
touch "$work/soy-un-archivo"
window '' --frames 3 --data-dir "$work/soy-un-archivo"
code=$?
[ $code -eq 1 ] && grep -q "the profile's folder" "$work/err" || fail "a file as the folder: exit $code, $(tail -2 "$work/err")"
rm -rf "$work/profile"

window 'frames 8\ndump\n' --frames 12 --script - || fail "a scripted run exited with $?"
grep -q '"frame":8,' "$work/out" || fail "the script's dump did not come through"
[ "$(drawn)" -eq 4 ] || fail "after a script of 8 frames, --frames 12 must draw 4 more, not $(drawn)"

window 'frames 20\ndump\n' --frames 12 --script - || fail "a run cut short exited with $?"
[ "$(drawn)" -eq 0 ] || fail "a script past the last frame must leave none to draw, not $(drawn)"
[ ! -s "$work/out" ] || fail "the line after the last frame must not run"
grep -q "line 1 of the script" "$work/err" || fail "the cut must be told on stderr"

window 'frames 12\n' --frames 12 --script - --screenshot "$work/shot.png" || fail "a screenshot after the script exited with $?"
[ -s "$work/shot.png" ] || fail "a script that ran every frame still leaves the picture to save"

# A race in the window meets the real network (a port that refuses it, answering in
# whichever frame it does) and the house ads; its replay keeps their answers, and played
# back without a window and in one it ends in the digest the run ended in.
race='frames 1\npress SaltarIntro\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\npress GMEstablecerOnline false\npress @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\npress GMComprarAuto\npress GMIniciarJuego\nseconds 6\n'
rm -rf "$work/profile"
CINCO_PROBE_URL=http://127.0.0.1:9/ CINCO_PROBE_HTTP_URL=http://127.0.0.1:9/ CINCO_ADS_DELAY=0.01 window "$race" --frames 420 --script - --digest ||
  fail "a race in the window exited with $?"
ran=$(grep -o '"digest":"[0-9a-f]*"' "$work/out") || fail "the window run printed no digest"
kept=$(ls "$work/profile/repeticiones/"*.repeticion) || fail "the window run kept no replay"
grep -q '^mundo real ' "$kept" || fail "the replay does not keep the real world"
grep -q ' respuesta [0-9]* falla "' "$kept" || fail "the replay does not keep the network's answer"
grep -q ' anuncio 1 {' "$kept" || fail "the replay does not keep the ads' answers"
"$bin" --headless --replay "$kept" >"$work/played" 2>"$work/err" || fail "the replay exited with $?: $(cat "$work/err")"
grep -q "$ran" "$work/played" || fail "the replay ended in $(cat "$work/played"), the window run in $ran"
mv "$work/profile" "$work/recorded"
window '' --replay "$work/recorded/repeticiones/$(basename "$kept")" --digest || fail "the replay in the window exited with $?: $(tail -3 "$work/err")"
grep -q "$ran" "$work/out" || fail "the replay in the window ended in $(cat "$work/out"), the run in $ran"

echo "window run: ok"
