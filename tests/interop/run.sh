#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the game's save files against .NET's BinaryFormatter (Mono's):
#   - for the known test profile with a short nickname, none and a 100 000-character
#     one: Mono writes and perfil_tool reads the same Name=value lines as Mono reads
#     back; perfil_tool writes and Mono reads the same lines; both files are byte for
#     byte the same. Perfil.cs is compiled into the library CincoCarriles 1.0.0.0, so
#     Mono's BinaryLibrary carries the very name the game writes;
#   - every other valid layout of the profile (perfil_tool formas): Mono and
#     perfil_tool both read it as the profile Mono writes itself.
#   usage: tests/interop/run.sh PERFIL_TOOL WORKDIR
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 PERFIL_TOOL WORKDIR" >&2
  exit 2
fi
tool=$(realpath "$1")
work=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for programa in mcs mono; do
  if ! command -v "$programa" >/dev/null; then
    echo "$programa is missing: bash tools/deps.sh installs Mono" >&2
    exit 1
  fi
done

mkdir -p "$work"
mcs -nologo -warnaserror -out:"$work/CincoCarriles.exe" "$here/Perfil.cs"
mono_perfil() { mono "$work/CincoCarriles.exe" "$@"; }

fallos=0
falla() {
  echo "FAIL: $*" >&2
  fallos=$((fallos + 1))
}

# Both readers must print all 27 members, and the same lines.
iguales() {  # iguales WHAT EXPECTED ACTUAL
  if [ "$(wc -l <"$2")" -ne 27 ]; then
    falla "$1: $2 does not hold the 27 members"
  elif ! cmp -s "$2" "$3"; then
    falla "$1"
    diff -u "$2" "$3" | cut -c1-200 >&2 || true
  fi
}

for apodo in corto ninguno largo; do
  mono_dat="$work/mono-$apodo.dat"
  juego_dat="$work/juego-$apodo.dat"

  mono_perfil write "$mono_dat" "$apodo"
  "$tool" write "$juego_dat" "$apodo"

  mono_perfil read "$mono_dat" >"$work/mono-lee-mono-$apodo.txt"
  "$tool" read "$mono_dat" >"$work/juego-lee-mono-$apodo.txt" || falla "$apodo: perfil_tool refuses Mono's file"
  iguales "$apodo: perfil_tool reads Mono's file differently" \
    "$work/mono-lee-mono-$apodo.txt" "$work/juego-lee-mono-$apodo.txt"

  mono_perfil read "$juego_dat" >"$work/mono-lee-juego-$apodo.txt" || falla "$apodo: Mono refuses our file"
  iguales "$apodo: Mono reads our file differently" \
    "$work/mono-lee-mono-$apodo.txt" "$work/mono-lee-juego-$apodo.txt"

  cmp "$mono_dat" "$juego_dat" || falla "$apodo: our file differs from Mono's"
done

rm -rf "$work/formas"
mkdir -p "$work/formas"
"$tool" formas "$work/formas"
for forma in "$work/formas"/*.dat; do
  nombre=$(basename "$forma" .dat)
  for lector in mono juego; do
    if [ "$lector" = mono ]; then leer=(mono_perfil read); else leer=("$tool" read); fi
    if "${leer[@]}" "$forma" >"$work/formas/$lector-lee-$nombre.txt"; then
      iguales "$nombre: $lector reads it as another profile" \
        "$work/mono-lee-mono-corto.txt" "$work/formas/$lector-lee-$nombre.txt"
    else
      falla "$nombre: $lector refuses it"
    fi
  done
done

if [ "$fallos" -ne 0 ]; then
  echo "$fallos interop check(s) failed" >&2
  exit 1
fi
echo "interop with Mono: all checks passed"
