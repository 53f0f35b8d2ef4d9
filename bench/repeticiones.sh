#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Records races headless and plays each back: every replay must end in its run's digest.
# Prints how long the runs and the replays took, and their ratio.
#   usage: bench/repeticiones.sh BINARY [RACES]   (default 1000)
# With WINDOW=1 each race runs in a window on a virtual display (xvfb-run), where the
# network (a local port that refuses it) and the house ads answer whenever they do, and
# stops 40 s into the race; its replay is played back headless.
set -u
bin="$1"; races="${2:-1000}"
window=${WINDOW:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script() {
  printf 'frames 1\npress SaltarIntro\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n'
  printf 'press GMEstablecerOnline false\npress @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\npress GMComprarAuto\n'
  printf 'press GMIniciarJuego\nseconds %s\npress PlayerControllerMoverIzquerda\nseconds %s\npress PlayerControllerMoverDerecha\n' \
    $((9 + $1 % 7)) $((3 + $1 % 5))
  [ "$window" = 1 ] || printf 'seconds 100\ndigest\n'
}
record() {  # SEED DIR: the run's digest line
  if [ "$window" = 1 ]; then
    CINCO_PROBE_URL=http://127.0.0.1:9/ CINCO_PROBE_HTTP_URL=http://127.0.0.1:9/ CINCO_ADS_DELAY=0.01 xvfb-run -a -s "-screen 0 640x360x24" \
      "$bin" --window 640x360 --seed "$1" --data-dir "$2" --script "$work/script" --frames 2400 --digest 2>/dev/null
  else
    "$bin" --headless --seed "$1" --data-dir "$2" --script "$work/script" 2>/dev/null
  fi
}
run_ns=0; play_ns=0; same=0
for i in $(seq 1 "$races"); do
  dir="$work/p$i"
  script "$i" >"$work/script"
  t0=$(date +%s%N)
  ran=$(record "$i" "$dir" | grep -o '"digest":"[0-9a-f]*"')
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
