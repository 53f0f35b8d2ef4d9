#!/usr/bin/env bash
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

echo "$(nproc) cores; $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
for quality in 0 1 2; do
    for cores in all 0,1; do
        for run in $(seq "$runs"); do
            pin=()
            [ "$cores" = all ] || pin=(taskset -c "$cores")
            rm -f "$work/times"
            CINCO_QUALITY=$quality CINCO_FRAME_TIMES="$work/times" vblank_mode=0 "${pin[@]}" \
                xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --assets "$here/tests/desktop/data/carrera" \
                --window 1280x720 --frames "$frames" --seed 1 --data-dir "$work/profile" 2>/dev/null
            printf "quality %d  cores %-4s  " "$quality" "$cores"
            stats "$work/times"
        done
    done
done
