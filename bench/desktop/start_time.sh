#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How soon the game shows its first picture after it is launched: the whole run of a game
# that draws one frame and quits (--frames 1), from the launch to its exit, so the figure
# is the first frame's time and a little more (the window and the driver taken down). The
# virtual display is started once before the runs, as a desktop's would already be there.
# Beside it, from the game's own CINCO_START_TIMES: the launch to the splash's ground in
# the window, and to the game's first frame shown.
#
#   bench/desktop/start_time.sh [BINARY]
#
# RUNS=N launches (default 10), WINDOW=WxH (default 1280x720). Prints the medians and the
# slowest. COLD=1 empties the system's file cache before each launch (needs root and a
# writable /proc/sys/vm/drop_caches; the runs stop at once without them).
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$here/build/release/cinco-carriles}
[ -x "$bin" ] || { echo "no binary at $bin: build a Release first"; exit 2; }
work=$(mktemp -d)
. "$here/tests/support/pantalla.sh"
trap 'sin_pantalla; rm -rf "$work"' EXIT
window=${WINDOW:-1280x720}
pantalla "$window" || exit 2
for run in $(seq "${RUNS:-10}"); do
    if [ "${COLD:-0}" = 1 ]; then
        { sync && echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null || { echo "cannot empty the file cache here"; exit 2; }
    fi
    launched=$EPOCHREALTIME
    CINCO_START_TIMES="$work/start-$run" "$bin" --window "$window" --frames 1 --data-dir "$work/perfil" \
        >/dev/null 2>"$work/err-$run" || { echo "run $run failed: $(tail -2 "$work/err-$run")"; exit 1; }
    ended=$EPOCHREALTIME
    # The launch to each moment, in seconds; a moment the game did not write is left out.
    awk -v launched="$launched" -v ended="$ended" '
        {at[$1] = $2 - launched}
        END {printf "%.3f %.3f %.3f\n", ended - launched, ("ground" in at) ? at["ground"] : -1,
             ("frame" in at) ? at["frame"] : -1}' "$work/start-$run" >>"$work/times"
done
# The median and the slowest of one column of the times; "-" when no launch wrote it.
figures() {
    cut -d' ' -f"$1" "$work/times" | grep -v '^-' | sort -g |
        awk '{a[NR] = $1} END {if (NR) printf "%.2f %.2f", a[int((NR + 1) / 2)], a[NR]; else printf "- -"}'
}
read -r total total_max < <(figures 1)
read -r ground ground_max < <(figures 2)
read -r frame frame_max < <(figures 3)
echo "$window: first picture and exit within $total s (median of $(wc -l <"$work/times") launches), $total_max s at the slowest"
echo "$window: the splash's ground shown $ground s after the launch (slowest $ground_max), the first frame $frame s (slowest $frame_max)"
