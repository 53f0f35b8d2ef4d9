#!/usr/bin/env bash
# Records races headless and plays each back: every replay must end in its run's digest.
# Prints how long the runs and the replays took, and their ratio.
#   usage: bench/repeticiones.sh BINARY [RACES]   (default 1000)
set -u
bin="$1"; races="${2:-1000}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script() {
  printf 'frames 1\npress SaltarIntro\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n'
  printf 'press GMEstablecerOnline false\npress @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\npress GMComprarAuto\n'
  printf 'press GMIniciarJuego\nseconds %s\npress PlayerControllerMoverIzquerda\nseconds %s\npress PlayerControllerMoverDerecha\nseconds 100\ndigest\n' \
    $((9 + $1 % 7)) $((3 + $1 % 5))
}
run_ns=0; play_ns=0; same=0
for i in $(seq 1 "$races"); do
  dir="$work/p$i"
  script "$i" >"$work/script"
  t0=$(date +%s%N)
  ran=$("$bin" --headless --seed "$i" --data-dir "$dir" --script "$work/script" 2>/dev/null | grep -o '"digest":"[0-9a-f]*"')
  t1=$(date +%s%N)
  played=$("$bin" --headless --replay "$(ls "$dir"/repeticiones/* | tail -1)" 2>/dev/null | grep -o '"digest":"[0-9a-f]*"')
  t2=$(date +%s%N)
  run_ns=$((run_ns + t1 - t0)); play_ns=$((play_ns + t2 - t1))
  [ -n "$ran" ] && [ "$ran" = "$played" ] && same=$((same + 1))
  rm -rf "$dir"
done
echo "$same of $races replays ended in their run's digest"
awk -v r="$run_ns" -v p="$play_ns" -v n="$races" 'BEGIN {
  printf "run %.1f ms, replay %.1f ms a race; replay / run = %.3f\n", r / n / 1e6, p / n / 1e6, p / r }'
[ "$same" -eq "$races" ]
