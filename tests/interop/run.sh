#!/usr/bin/env bash
# Checks that save files move both ways between the game and .NET (Mono's
# BinaryFormatter), for the known test profile with and without a nickname:
#   - Mono writes, perfil_tool reads: the same Name=value lines as Mono reads back;
#   - perfil_tool writes, Mono reads: the same lines;
#   - both files are byte for byte the same. Perfil.cs is compiled into an assembly
#     named Assembly-CSharp (version 0.0.0.0, no key), so Mono's BinaryLibrary
#     carries the very name EscribirDatos writes, and nothing else may differ.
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
mcs -nologo -warnaserror -out:"$work/Assembly-CSharp.exe" "$here/Perfil.cs"
mono_perfil() { mono "$work/Assembly-CSharp.exe" "$@"; }

fallos=0
falla() {
  echo "FAIL: $*" >&2
  fallos=$((fallos + 1))
}

# Both readers must print all 27 members, and the same lines.
iguales() {  # iguales WHAT EXPECTED ACTUAL
  if [ "$(wc -l <"$2")" -ne 27 ]; then
    falla "$1: $2 does not hold the 27 members"
  elif ! diff -u "$2" "$3" >&2; then
    falla "$1"
  fi
}

for variante in con-apodo sin-apodo; do
  opcion=()
  [ "$variante" = sin-apodo ] && opcion=(sin-nombre)
  mono_dat="$work/mono-$variante.dat"
  juego_dat="$work/juego-$variante.dat"

  mono_perfil write "$mono_dat" "${opcion[@]}"
  "$tool" write "$juego_dat" "${opcion[@]}"

  mono_perfil read "$mono_dat" >"$work/mono-lee-mono-$variante.txt"
  "$tool" read "$mono_dat" >"$work/juego-lee-mono-$variante.txt" || falla "$variante: perfil_tool refuses Mono's file"
  iguales "$variante: perfil_tool reads Mono's file differently" \
    "$work/mono-lee-mono-$variante.txt" "$work/juego-lee-mono-$variante.txt"

  mono_perfil read "$juego_dat" >"$work/mono-lee-juego-$variante.txt" || falla "$variante: Mono refuses our file"
  iguales "$variante: Mono reads our file differently" \
    "$work/mono-lee-mono-$variante.txt" "$work/mono-lee-juego-$variante.txt"

  cmp "$mono_dat" "$juego_dat" || falla "$variante: our file differs from Mono's"
done

if [ "$fallos" -ne 0 ]; then
  echo "$fallos interop check(s) failed" >&2
  exit 1
fi
echo "interop with Mono: all checks passed"
