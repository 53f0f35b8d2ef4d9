#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Counts the work of a headless race in instructions, under valgrind, for each binary given
# (a build to compare and its reference, side by side in one run): the start to the menu's
# first frame, the race scene's load from the menu, and a frame of the race, the average
# of 6,000 frames (100 s of it, the countdown over). Instruction counts do not move with
# the load of a shared machine; wall times do.
#   usage: bench/trabajo_carrera.sh BINARY [BINARY...]
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
menu='frames 1
press SaltarIntro
press SeleccionarNombrePlayer 0
press GuardarNombreSeleccionado
press GMEstablecerOnline false
press @Canvas/MenuPrincipal/Jugar
press MostrarAuto 0
press GMComprarAuto'
printf '%s\n' "$menu" >"$work/menu"
printf '%s\npress GMIniciarJuego\nframes 1\n' "$menu" >"$work/carga"
printf '%s\npress GMIniciarJuego\nseconds 8\n' "$menu" >"$work/salida"
printf '%s\npress GMIniciarJuego\nseconds 108\n' "$menu" >"$work/carrera"
count() {  # BINARY SCRIPT|-: the instructions of the whole run
  rm -rf "$work/perfil"
  local args=(--headless --seed 1 --data-dir "$work/perfil")
  if [ "$2" = - ]; then args+=(--frames 1); else args+=(--script "$work/$2"); fi
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" "$1" "${args[@]}" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
printf '%-40s %14s %14s %12s\n' binary "start" "race load" "race frame"
for bin in "$@"; do
  start=$(count "$bin" -)
  menu_=$(count "$bin" menu)
  load=$(count "$bin" carga)
  at8=$(count "$bin" salida)
  at108=$(count "$bin" carrera)
  # The load's frame less a menu frame (the last frame of the menu script, about the same).
  printf '%-40s %14d %14d %12d\n' "$bin" "$start" $((load - menu_)) $(((at108 - at8) / 6000))
done
