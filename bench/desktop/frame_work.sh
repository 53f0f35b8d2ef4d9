#!/usr/bin/env bash
# How much work the software rasteriser does for one frame of the busy race, counted in
# instructions by valgrind's callgrind, so that the figure hardly moves with whatever
# else the machine is doing (frame times on a shared machine easily move by a fifth; this
# count by a few million, as the rasteriser's threads take turns differently).
#
#   bench/desktop/frame_work.sh [BINARY]
#
# The same picture is drawn twice with fixed game steps, for 40 and for 70 frames; the
# difference, divided by 30, is the work of one frame in the middle of the race, with
# the start-up, the shader building and the saved picture cancelled out. Both runs go
# side by side and take a few minutes. QUALITY=0|1|2 (default 1); WINDOW=WxH.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$here/build/release/cinco-carriles}
[ -x "$bin" ] || { echo "no binary at $bin: build a Release first"; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is missing"; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian packages xvfb and xauth)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {  # frames -> instructions of the whole run
    CINCO_QUALITY=${QUALITY:-1} LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" \
        valgrind --tool=callgrind --callgrind-out-file=/dev/null --smc-check=all-non-file \
        "$bin" --assets "$here/tests/desktop/data/carrera" --window "${WINDOW:-1280x720}" --frames "$1" \
        --seed 1 --data-dir "$work/profile$1" --screenshot "$work/shot$1.png" >"$work/log$1" 2>&1
    grep "Collected" "$work/log$1" | tail -1 | tr -d , | awk '{print $4}'
}
count 40 >"$work/n40" &
count 70 >"$work/n70" &
wait
a=$(cat "$work/n40") b=$(cat "$work/n70")
[ -n "$a" ] && [ -n "$b" ] || { echo "a run failed:"; tail -5 "$work"/log*; exit 1; }
awk -v a="$a" -v b="$b" -v q="${QUALITY:-1}" 'BEGIN { printf "quality %d: %.1f million instructions a frame\n", q, (b - a) / 30 / 1e6 }'
