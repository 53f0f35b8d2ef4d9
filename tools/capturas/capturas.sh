#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the pictures of docs/ that show the game in each of its languages, at 1280x720 on
# a virtual display of their own: the menu, a race under way and the settings, in Spanish
# (menu.png, carrera.png, ajustes.png) and in English (menu-en.png, carrera-en.png,
# ajustes-en.png).
#   tools/capturas/capturas.sh BINARY [DOCS_DIR]
# Needs xvfb-run (Debian packages xvfb and xauth) and a build with the window.
set -euo pipefail
bin=$1
docs=${2:-$(cd "$(dirname "$0")/../.." && pwd)/docs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

menu=("frames 1" "press SaltarIntro" "frames 40" "press SeleccionarNombrePlayer 0" "press GuardarNombreSeleccionado")
printf '%s\n' "${menu[@]}" "frames 30" >"$work/menu.script"
printf '%s\n' "${menu[@]}" "press @Canvas/MenuPrincipal/Ajustes" "frames 30" >"$work/ajustes.script"
printf '%s\n' "${menu[@]}" "press GMEstablecerOnline false" "press @Canvas/MenuPrincipal/Jugar" "press GMComprarAuto" \
    "press GMIniciarJuego" "seconds 9" >"$work/carrera.script"

for language in es en; do
    suffix=""
    [ "$language" = en ] && suffix="-en"
    for picture in menu ajustes carrera; do
        frames=200
        [ "$picture" = carrera ] && frames=760
        rm -rf "$work/perfil"
        LANGUAGE=$language LC_ALL= LC_MESSAGES= LANG= xvfb-run -a -s "-screen 0 1280x720x24" \
            "$bin" --window 1280x720 --seed 7 --data-dir "$work/perfil" --script "$work/$picture.script" \
            --frames $frames --screenshot "$docs/$picture$suffix.png" >/dev/null 2>"$work/log" ||
            { echo "capturas: $picture in $language failed: $(tail -3 "$work/log")" >&2; exit 1; }
        echo "$docs/$picture$suffix.png"
    done
done
