#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How many times the fragment shader runs for each pixel of a frame of the game's race,
# 20 s in, at each quality level, as Mesa's software rasteriser counts them: the 3D
# picture's runs and the widgets' apart (from the game's own pipeline-statistics query),
# and the whole frame's as the driver's heads-up display counts them, which also answers
# for a build without the query. The software rasteriser counts every pixel a triangle
# covers, before the depth test.
#
#   bench/desktop/fragments.sh [BINARY]
#
# WINDOW=WxH (default 1920x1080), QUALITIES (default "0 1 2"), RESOLUCION (the 3D
# picture's percent, default 100). PARTS=1 also tells each part's share of the runs, from
# the same race drawn again without it (CINCO_OMIT): the sky, the solid things, the
# shadows, the glass and smoke, the widgets.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$here/build/release/cinco-carriles}
[ -x "$bin" ] || { echo "no binary at $bin: build a Release first"; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian packages xvfb and xauth)"; exit 2; }
window=${WINDOW:-1920x1080}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script_frames=$((1 + 40 + 2 + 28 * 60))
parts="sky solid shadows glass widgets"
draw() {  # quality, parts left out ("" for none), tag
    local q=$1 omit=$2 tag=$3
    mkdir -p "$work/hud-$tag"
    CINCO_QUALITY=$q CINCO_RESOLUCION_3D=${RESOLUCION:-100} CINCO_FRAGMENTS="$work/frag-$tag" CINCO_OMIT=$omit \
        vblank_mode=0 GALLIUM_HUD=ps-invocations GALLIUM_HUD_PERIOD=0 GALLIUM_HUD_DUMP_DIR="$work/hud-$tag" \
        xvfb-run -a -s "-screen 0 ${window}x24" "$bin" --script "$work/carrera-$q.script" --window "$window" \
        --frames $((script_frames + 120)) --seed 1 --data-dir "$work/profile-$tag" >"$work/log-$tag" 2>&1
}
for q in ${QUALITIES:-0 1 2}; do
    printf '%s\n' "frames 1" "call GameManager CalidadDeGraficos $q" "press SaltarIntro" "frames 40" \
        "press SeleccionarNombrePlayer 0" "press GuardarNombreSeleccionado" "press GMEstablecerOnline false" \
        "press @Canvas/MenuPrincipal/Jugar" "press GMComprarAuto" "press GMIniciarJuego" "frames 2" "seconds 28" \
        >"$work/carrera-$q.script"
    draw "$q" "" "$q" &
    if [ "${PARTS:-0}" = 1 ]; then
        for part in $parts; do draw "$q" "$part" "$q-$part" & done
        wait  # six at a time
    fi
done
wait
pixels=$(echo "$window" | awk -Fx '{print $1 * $2}')
for q in ${QUALITIES:-0 1 2}; do
    printf "quality %d  %s  " "$q" "$window"
    if [ -s "$work/frag-$q" ]; then
        tail -n 100 "$work/frag-$q" | awk '{s += $1; w += $2; p = $3} END {
            printf "3D picture %.2f a pixel, widgets %.2f, ", s / NR / p, w / NR / p }'
    fi
    tail -n 100 "$work/hud-$q/ps_invocations" 2>/dev/null | awk -v p="$pixels" '{t += $1} END {
        if (NR) printf "whole frame %.2f a pixel\n", t / NR / p; else print "no count (see the log)" }'
    [ "${PARTS:-0}" = 1 ] || continue
    whole() { tail -n 100 "$work/frag-$1" 2>/dev/null | awk '{t += $1 + $2} END { if (NR) print t / NR }'; }
    all=$(whole "$q")
    printf "    each part's runs a pixel:"
    for part in $parts; do
        awk -v a="$all" -v b="$(whole "$q-$part")" -v p="$pixels" -v n="$part" \
            'BEGIN { if (a != "" && b != "") printf "  %s %.2f", n, (a - b) / p; else printf "  %s ?", n }'
    done
    echo
done
