#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How long the desktop front end takes to draw a busy race (the road, the player and four
# rivals, item boxes, obstacles, trees, lamps, buildings and a full HUD) at 1280x720 on a
# virtual display with Mesa's software rasteriser, at each quality level, on all cores
# and on two (taskset -c 0,1).
#
#   bench/desktop/frame_time.sh [BINARY] [FRAMES]
#
# BINARY defaults to build/release/cinco-carriles (a Release build), FRAMES to 600.
# A frame is timed from its start to the end of its buffer swap, without the wait that
# holds the frame rate; the first 60 frames are left out (shaders are still being made
# then). RUNS=N repeats each measurement N times (the machine may be busy with other work).
# SCENE=juego times the game's own race instead, 20 s in (four rivals, obstacles, boxes,
# props and the HUD); QUALITIES="1" (default "0 1 2") and CORES="0,1" (default "all 0,1")
# narrow the table.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$here/build/release/cinco-carriles}
frames=${2:-600}
runs=${RUNS:-1}
[ -x "$bin" ] || { echo "no binary at $bin: build a Release first"; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian packages xvfb and xauth)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stats() {  # median and 95th percentile of the times in $1, after the warm-up
    tail -n +61 "$1" | sort -g | awk '{a[NR] = $1} END {
        if (NR == 0) { print "no frames"; exit }
        printf "median %6.2f ms   p95 %6.2f ms   (%d frames)\n", a[int((NR + 1) / 2)], a[int(NR * 0.95 + 0.5)], NR }'
}

scene=(--assets "$here/tests/desktop/data/carrera")
first=0
script_for() {  # quality -> the script of the game's race at that quality
    printf '%s\n' "frames 1" "call GameManager CalidadDeGraficos $1" "press SaltarIntro" "frames 40" "press SeleccionarNombrePlayer 0" \
        "press GuardarNombreSeleccionado" "press GMEstablecerOnline false" "press @Canvas/MenuPrincipal/Jugar" \
        "press GMComprarAuto" "press GMIniciarJuego" "frames 2" "seconds 28" >"$work/carrera-$1.script"
}
[ "${SCENE:-prueba}" = juego ] && first=$((1 + 40 + 2 + 28 * 60))  # the script's frames are not drawn

echo "$(nproc) cores; $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); scene ${SCENE:-prueba}"
for quality in ${QUALITIES:-0 1 2}; do
    for cores in ${CORES:-all 0,1}; do
        for run in $(seq "$runs"); do
            pin=()
            [ "$cores" = all ] || pin=(taskset -c "$cores")
            if [ "${SCENE:-prueba}" = juego ]; then
                script_for "$quality"
                scene=(--script "$work/carrera-$quality.script")
            fi
            rm -f "$work/times"
            CINCO_QUALITY=$quality CINCO_FRAME_TIMES="$work/times" vblank_mode=0 "${pin[@]}" \
                xvfb-run -a -s "-screen 0 1280x720x24" "$bin" "${scene[@]}" \
                --window 1280x720 --frames $((first + frames)) --seed 1 --data-dir "$work/profile$run$cores$quality" \
                >/dev/null 2>&1
            printf "quality %d  cores %-4s  " "$quality" "$cores"
            stats "$work/times"
        done
    done
done
