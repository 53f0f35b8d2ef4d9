#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How long the desktop front end takes to draw a busy race (the road, the player and four
# rivals, item boxes, obstacles, trees, lamps, buildings and a full HUD) on a virtual
# display with Mesa's software rasteriser, at each quality level, on all cores and on two
# (taskset -c 0,1), beside an empty frame's time (a still screen of one colour: the
# window's own cost) in the same run.
#
#   bench/desktop/frame_time.sh [BINARY] [FRAMES]
#
# BINARY defaults to build/release/cinco-carriles (a Release build), FRAMES to 600.
# A frame is timed from its start to the end of its buffer swap, without the wait that
# holds the frame rate; the first 60 frames are left out (shaders are still being made
# then). RUNS=N repeats each measurement N times (the machine may be busy with other work).
# SCENE=juego times the game's own race instead, 20 s in (four rivals, obstacles, boxes,
# props and the HUD); QUALITIES="1" (default "0 1 2") and CORES="0,1" (default "all 0,1")
# narrow the table. WINDOW=WxH (default 1280x720), the virtual screen made to its size;
# RESOLUCION=auto|100|85|70|50, the 3D picture's size (default 100); with auto the last
# column tells the sizes Auto drew at.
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
        printf "median %6.2f ms   p95 %6.2f ms   (%d frames)", a[int((NR + 1) / 2)], a[int(NR * 0.95 + 0.5)], NR }'
}
window=${WINDOW:-1280x720}

scene=(--assets "$here/tests/desktop/data/carrera")
# The empty frame's project: one camera and its sky, nothing else.
mkdir -p "$work/vacia/scenes"
echo '{"scenes": ["Vacia"], "layers": {"0": "Default", "5": "UI"}, "layersThatDoNotMeet": [], "materials": {}}' \
    >"$work/vacia/proyecto.json"
echo '{"objects": [{"name": "Main Camera", "tag": "MainCamera", "layer": "Default", "active": true,
  "components": [{"type": "Camera", "enabled": true}], "children": []}]}' >"$work/vacia/scenes/Vacia.json"
first=0
script_for() {  # quality -> the script of the game's race at that quality
    printf '%s\n' "frames 1" "call GameManager CalidadDeGraficos $1" "press SaltarIntro" "frames 40" "press SeleccionarNombrePlayer 0" \
        "press GuardarNombreSeleccionado" "press GMEstablecerOnline false" "press @Canvas/MenuPrincipal/Jugar" \
        "press GMComprarAuto" "press GMIniciarJuego" "frames 2" "seconds 28" >"$work/carrera-$1.script"
}
[ "${SCENE:-prueba}" = juego ] && first=$((1 + 40 + 2 + 28 * 60))  # the script's frames are not drawn

echo "$(nproc) cores; $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'); scene ${SCENE:-prueba}; $window"
for quality in ${QUALITIES:-0 1 2}; do
    for cores in ${CORES:-all 0,1}; do
        for run in $(seq "$runs"); do
            pin=()
            [ "$cores" = all ] || pin=(taskset -c "$cores")
            if [ "${SCENE:-prueba}" = juego ]; then
                script_for "$quality"
                scene=(--script "$work/carrera-$quality.script")
            fi
            rm -f "$work/times" "$work/empty"
            # The frame rate is not capped: each frame goes as fast as it can.
            profile="$work/profile$run$cores$quality"
            mkdir -p "$profile"
            echo '{"limiteFotogramas": 0, "sincronizacionVertical": false}' >"$profile/ajustes.json"
            CINCO_QUALITY=$quality CINCO_RESOLUCION_3D=${RESOLUCION:-100} CINCO_FRAME_TIMES="$work/times" vblank_mode=0 \
                "${pin[@]}" xvfb-run -a -s "-screen 0 ${window}x24" "$bin" "${scene[@]}" \
                --window "$window" --frames $((first + frames)) --seed 1 --data-dir "$profile" --verbose \
                >"$work/log" 2>&1
            printf "quality %d  cores %-4s  " "$quality" "$cores"
            stats "$work/times"
            if [ "${RESOLUCION:-100}" = auto ]; then
                printf "   Auto: %s" "$(grep -o 'Auto draws the 3D picture at [0-9]*%' "$work/log" | awk '{print $NF}' |
                    tr '\n' ' ')"
            fi
            # The empty frame: a scene with nothing in it, in the same window.
            CINCO_FRAME_TIMES="$work/empty" vblank_mode=0 "${pin[@]}" xvfb-run -a -s "-screen 0 ${window}x24" "$bin" \
                --assets "$work/vacia" --window "$window" --frames "$frames" --seed 1 \
                --data-dir "$profile" >/dev/null 2>&1
            printf "   empty frame: "
            stats "$work/empty"
            echo
        done
    done
done
