#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How much work the software rasteriser does for one frame, counted in instructions by
# valgrind's callgrind, so that the figure hardly moves with whatever else the machine is
# doing (frame times on a shared machine easily move by a fifth; this count by a few
# million, as the rasteriser's threads take turns differently). Two pictures are counted
# side by side in one run:
#   - the busy test scene (tests/desktop/data/carrera): the reference;
#   - the game's own race, 20 s in: four rivals, obstacles, boxes, props and the HUD.
#
#   bench/desktop/frame_work.sh [BINARY]
#
# Each picture is drawn twice with fixed game steps, for 40 and for 70 frames; the
# difference, divided by 30, is the work of one frame, with the start-up, the shader
# building and the saved picture cancelled out. The four runs go side by side and take a
# few minutes. QUALITY=0|1|2 (default 1); WINDOW=WxH (default 1280x720), the virtual
# screen made to its size; RESOLUCION=100|85|70|50 the 3D picture's percent (default 100).
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$here/build/release/cinco-carriles}
[ -x "$bin" ] || { echo "no binary at $bin: build a Release first"; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is missing"; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian packages xvfb and xauth)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The game's race: past the splash, a nickname, the first car, then 20 s of racing.
printf '%s\n' "frames 1" "call GameManager CalidadDeGraficos ${QUALITY:-1}" "press SaltarIntro" "frames 40" "press SeleccionarNombrePlayer 0" \
    "press GuardarNombreSeleccionado" "press GMEstablecerOnline false" "press @Canvas/MenuPrincipal/Jugar" \
    "press GMComprarAuto" "press GMIniciarJuego" "frames 2" "seconds 28" >"$work/carrera.script"
script_frames=$((1 + 40 + 2 + 28 * 60))

count() {  # name frames args... -> instructions of the whole run, in $work/name-frames
    local name=$1 frames=$2
    shift 2
    CINCO_QUALITY=${QUALITY:-1} CINCO_RESOLUCION_3D=${RESOLUCION:-100} LP_NUM_THREADS=2 \
        xvfb-run -a -s "-screen 0 ${WINDOW:-1280x720}x24" \
        valgrind --tool=callgrind --callgrind-out-file=/dev/null --smc-check=all-non-file \
        "$bin" --window "${WINDOW:-1280x720}" --frames "$frames" --seed 1 --data-dir "$work/profile-$name-$frames" \
        --screenshot "$work/shot-$name-$frames.png" "$@" >"$work/log-$name-$frames" 2>&1
    grep "Collected" "$work/log-$name-$frames" | tail -1 | tr -d , | awk '{print $4}' >"$work/n-$name-$frames"
}
busy=(--assets "$here/tests/desktop/data/carrera")
race=(--script "$work/carrera.script")
count prueba 40 "${busy[@]}" &
count prueba 70 "${busy[@]}" &
count juego $((script_frames + 40)) "${race[@]}" &
count juego $((script_frames + 70)) "${race[@]}" &
wait
per_frame() {  # name first -> millions of instructions a frame
    local a b
    a=$(cat "$work/n-$1-$2") b=$(cat "$work/n-$1-$(($2 + 30))")
    [ -n "$a" ] && [ -n "$b" ] || { echo "a run of $1 failed:" >&2; tail -5 "$work"/log-$1-* >&2; return 1; }
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", (b - a) / 30 / 1e6 }'
}
p=$(per_frame prueba 40) || exit 1
j=$(per_frame juego $((script_frames + 40))) || exit 1
q=${QUALITY:-1}
echo "quality $q at ${WINDOW:-1280x720}: busy test scene $p million instructions a frame"
echo "quality $q: the game's race  $j million instructions a frame ($(awk -v p="$p" -v j="$j" 'BEGIN { printf "%.2f", j / p }') times the test scene)"
