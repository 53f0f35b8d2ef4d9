#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Replays as a player keeps them: a race run without a window replays to the digest the
# run printed, from a first launch and from a profile; the last twenty are kept; a
# damaged file or another version's is refused with a clear message.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A local race to its end with a lane change, a pause and its resume, then the digest.
cat > "$work/race.txt" <<'SCRIPT'
frames 1
press SaltarIntro
press SeleccionarNombrePlayer 0
press GuardarNombreSeleccionado
press GMEstablecerOnline false
press @Canvas/MenuPrincipal/Jugar
press MostrarAuto 0
press GMComprarAuto
press GMIniciarJuego
seconds 12
press PlayerControllerMoverIzquerda
seconds 3
press ActivarPanelPausa
frames 30
press ContinaurJuego
seconds 110
digest
SCRIPT

profile="$work/profile"
for run in first-launch with-a-profile; do
  "$bin" --headless --seed 5 --data-dir "$profile" --script "$work/race.txt" >"$work/run" 2>/dev/null || fail "$run: the run exited with $?"
  ran=$(grep -o '"digest":"[0-9a-f]*"' "$work/run") || fail "$run: the run printed no digest"
  replay=$(ls "$profile/repeticiones/"*.repeticion | tail -1)
  "$bin" --headless --replay "$replay" >"$work/played" 2>"$work/err" || fail "$run: the replay exited with $?: $(cat "$work/err")"
  grep -q "$ran" "$work/played" || fail "$run: the replay ended in $(cat "$work/played"), the run in $ran"
done
grep -q '^perfil [0-9a-f]' "$replay" || fail "the second race's replay has no profile"
cp "$profile/datos.dat" "$work/saved"
"$bin" --headless --replay "$replay" >/dev/null 2>&1
cmp -s "$profile/datos.dat" "$work/saved" || fail "playing a replay back wrote the player's profile"

# A run that leaves the race for the menu keeps the race then; twenty are kept.
cat > "$work/short.txt" <<'SCRIPT'
frames 1
press SaltarIntro
press GMEstablecerOnline false
press @Canvas/MenuPrincipal/Jugar
press GMIniciarJuego
seconds 10
press ActivarPanelPausa
press GMVolverAlMenu
frames 3
SCRIPT
for n in $(seq 1 20); do "$bin" --headless --seed "$n" --data-dir "$profile" --script "$work/short.txt" >/dev/null 2>&1; done
[ "$(ls "$profile/repeticiones" | wc -l)" -eq 20 ] || fail "expected the last 20 replays, found $(ls "$profile/repeticiones" | wc -l)"
ls "$profile/repeticiones" | grep -q "$(basename "$replay")" && fail "the oldest replay was not the one removed"
grep -q '^fin' "$(ls "$profile/repeticiones/"* | tail -1)" || fail "a replay without its end"

# Damaged, hostile and foreign files: exit 2 and a message that says why; never a crash.
good=$(ls "$profile/repeticiones/"* | tail -1)
head -c 200 "$good" >"$work/cut"
sed 's/^version .*/version 0.0.0-vieja/' "$good" >"$work/old"
head -c 3000 /dev/urandom >"$work/noise"
{ head -7 "$good"; echo "5 quit"; echo "fin 9"; } >"$work/hostile"
while read -r file reason; do
  "$bin" --headless --replay "$work/$file" >/dev/null 2>"$work/err"; code=$?
  [ $code -eq 2 ] || fail "$file: expected exit 2, got $code"
  grep -q "$reason" "$work/err" || fail "$file: expected '$reason' in: $(cat "$work/err")"
done <<'CASES'
cut cut short
old 0.0.0-vieja
noise not a replay
hostile not an input
missing cannot read
CASES
exit 0
