#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How soon the game in a window closes with a probe hung in flight. A server on
# 127.0.0.1 takes the menu's probe and never answers; once it holds the request the game
# is told to close (SIGTERM, as the window's close button does), and the time from then
# to the end of the process is printed, run by run.
#
#   bench/net/shutdown.sh [BINARY] [RUNS]
#
# BINARY defaults to build/release/cinco-carriles (a Release build), RUNS to 5.
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
bin=${1:-$here/build/release/cinco-carriles}
runs=${2:-5}
[ -x "$bin" ] || { echo "no binary at $bin: build a Release first"; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian packages xvfb and xauth)"; exit 2; }
work=$(mktemp -d)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

# Holds every request it gets, and writes a line for each to $work/held.
python3 - "$work" <<'PY' &
import socket, sys, threading
work = sys.argv[1]
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(16)
open(work + "/port", "w").write(str(s.getsockname()[1]))
held = []
def hold(c):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = c.recv(4096)
        if not chunk:
            return
        data += chunk
    with open(work + "/held", "a") as f:
        f.write("held\n")
    held.append(c)
while True:
    c, _ = s.accept()
    threading.Thread(target=hold, args=(c,), daemon=True).start()
PY
server=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port=$(cat "$work/port")
touch "$work/held"

cat > "$work/run.sh" <<'RUN'
#!/usr/bin/env bash
# Inside the virtual display: start the game, wait for the held probe, close, time it.
bin=$1; work=$2; n=$3
before=$(wc -l <"$work/held")
"$bin" --data-dir "$work/profile$n" --window 640x360 2>/dev/null &
pid=$!
for _ in $(seq 400); do
    [ "$(wc -l <"$work/held")" -gt "$before" ] && break
    sleep 0.025
done
[ "$(wc -l <"$work/held")" -gt "$before" ] || echo "(the probe never reached the server)" >&2
t0=$(date +%s%N)
kill -TERM "$pid"
wait "$pid"
t1=$(date +%s%N)
echo $(( (t1 - t0) / 1000000 ))
RUN
echo "probe held by http://127.0.0.1:$port/hang; time from the close to the process's end:"
for n in $(seq "$runs"); do
    ms=$(CINCO_PROBE_URL="http://127.0.0.1:$port/hang" no_proxy=127.0.0.1 \
        xvfb-run -a -s "-screen 0 640x360x24" bash "$work/run.sh" "$bin" "$work" "$n")
    echo "run $n: $ms ms"
done
