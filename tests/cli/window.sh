#!/usr/bin/env bash
# The game in a window, driven as in a headless run: the script comes through the same
# reader, and --frames counts its frames too. Each drawn frame writes one line of
# CINCO_FRAME_TIMES, so the file tells how many frames the window ran after the script.
#   window.sh BINARY
# Needs xvfb-run (Debian packages xvfb and xauth).
set -u
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v xvfb-run >/dev/null || fail "xvfb-run is missing (Debian packages xvfb and xauth)"

# window SCRIPT ARGS...: runs on a virtual screen of its own; stdout to $work/out.
window() {
    local script=$1
    shift
    rm -f "$work/times"
    printf "$script" | CINCO_FRAME_TIMES="$work/times" xvfb-run -a -s "-screen 0 640x360x24" \
        "$bin" --window 640x360 --seed 3 --data-dir "$work/profile" "$@" >"$work/out" 2>"$work/err"
}
drawn() { [ -f "$work/times" ] && wc -l <"$work/times" || echo 0; }

window '' --frames 12 || fail "a plain run exited with $? ($(tail -2 "$work/err"))"
[ "$(drawn)" -eq 12 ] || fail "--frames 12 drew $(drawn) frames"

window 'frames 8\ndump\n' --frames 12 --script - || fail "a scripted run exited with $?"
grep -q '"frame":8,' "$work/out" || fail "the script's dump did not come through"
[ "$(drawn)" -eq 4 ] || fail "after a script of 8 frames, --frames 12 must draw 4 more, not $(drawn)"

window 'frames 20\ndump\n' --frames 12 --script - || fail "a run cut short exited with $?"
[ "$(drawn)" -eq 0 ] || fail "a script past the last frame must leave none to draw, not $(drawn)"
[ ! -s "$work/out" ] || fail "the line after the last frame must not run"
grep -q "line 1 of the script" "$work/err" || fail "the cut must be told on stderr"

window 'frames 12\n' --frames 12 --script - --screenshot "$work/shot.png" || fail "a screenshot after the script exited with $?"
[ -s "$work/shot.png" ] || fail "a script that ran every frame still leaves the picture to save"

echo "window run: ok"
