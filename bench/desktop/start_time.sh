#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How soon the game shows its first picture after it is launched: the whole run of a game
# that draws one frame and quits (--frames 1), from the launch to its exit, so the figure
# is the first frame's time and a little more (the window and the driver taken down). The
# virtual display is started once before the runs, as a desktop's would already be there.
#
#   bench/desktop/start_time.sh [BINARY]
#
# RUNS=N launches (default 10), WINDOW=WxH (default 1280x720). Prints the median and the
# slowest.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$here/build/release/cinco-carriles}
[ -x "$bin" ] || { echo "no binary at $bin: build a Release first"; exit 2; }
work=$(mktemp -d)
. "$here/tests/support/pantalla.sh"
trap 'sin_pantalla; rm -rf "$work"' EXIT
window=${WINDOW:-1280x720}
pantalla "$window" || exit 2
TIMEFORMAT=%R
for run in $(seq "${RUNS:-10}"); do
    { time "$bin" --window "$window" --frames 1 --data-dir "$work/perfil" >/dev/null 2>"$work/err-$run"; } 2>>"$work/times" ||
        { echo "run $run failed: $(tail -2 "$work/err-$run")"; exit 1; }
done
sort -g "$work/times" | awk -v w="$window" '{a[NR] = $1} END {
    printf "%s: first picture and exit within %.2f s (median of %d launches), %.2f s at the slowest\n",
        w, a[int((NR + 1) / 2)], NR, a[NR] }'
