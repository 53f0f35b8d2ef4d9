# SPDX-License-Identifier: MIT
# A virtual display of its own for a test script, sourced by it:
#   . tests/support/pantalla.sh
#   trap 'sin_pantalla; ...' EXIT
#   pantalla 640x360 || fail "..."     # DISPLAY is set for the rest of the script
# One X server serves every window the script opens, until sin_pantalla stops it.
#
# Not xvfb-run: after its command ends, its X server, left without a client, resets and
# signals that it is ready again; on a busy machine the signal lands while xvfb-run is
# removing its temporary folder, and it then exits with 5 whatever the game did. Its -a
# also guesses a free display number from the lock files, which other runs started at the
# same moment guess too. Here the server picks its own number (-displayfd), keeps running
# between clients (-noreset), and takes local clients without an authority file.
# Needs Xvfb (Debian package xvfb).
pantalla() {
    command -v Xvfb >/dev/null || {
        echo "Xvfb is missing (Debian package xvfb)"
        return 1
    }
    local log
    log=$(mktemp)
    coproc PANTALLA { exec Xvfb -displayfd 1 -screen 0 "$1x24" -nolisten tcp -noreset 2>"$log"; }
    local number=""
    # The server writes its number once it takes clients; a server that cannot start
    # closes the pipe instead.
    read -r -t 60 number <&"${PANTALLA[0]}"
    if [ -z "$number" ]; then
        echo "the virtual display did not start: $(tail -3 "$log")"
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    export DISPLAY=":$number"
}

sin_pantalla() {
    [ -n "${PANTALLA_PID:-}" ] || return 0
    kill "$PANTALLA_PID" 2>/dev/null
    wait "$PANTALLA_PID" 2>/dev/null
    return 0
}
