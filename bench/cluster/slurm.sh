#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The balancing simulator on a Slurm cluster of one node: this machine. Installs
# Debian's slurm-wlm and munge when missing, starts a controller and a node daemon of
# its own (and munged, when none runs), submits an array of 8 `simular` tasks, each
# over its share of the races with --desde/--hasta, merges their summaries with
# `simular unir`, and checks that the merge is byte for byte what one `simular` run of
# the same races writes. Everything it started is stopped at the end. Run as root; not
# part of the test suite, since it starts daemons.
#
#   sudo bench/cluster/slurm.sh [BINARY]
#     CARRERAS=40 PILOTO=cazacajas SEMILLA=1 TAREAS=8 sudo -E bench/cluster/slurm.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
[ "$(id -u)" -eq 0 ] || { echo "slurm.sh: run as root (it installs packages and starts daemons)" >&2; exit 2; }

bin=${1:-}
if [ -z "$bin" ]; then
  for b in build/release/cinco-carriles build/clang/cinco-carriles build/debug/cinco-carriles build/asan/cinco-carriles; do
    [ -x "$b" ] && { bin=$b; break; }
  done
fi
[ -n "$bin" ] && [ -x "$bin" ] || { echo "slurm.sh: no cinco-carriles built (cmake --preset release && cmake --build --preset release)" >&2; exit 2; }
bin=$(realpath "$bin")
races=${CARRERAS:-40}
pilot=${PILOTO:-cazacajas}
seed=${SEMILLA:-1}
tasks=${TAREAS:-8}

missing=()
for p in slurm-wlm munge; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "slurm.sh: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d /tmp/cinco-slurm.XXXXXX)
chmod 755 "$work"
mkdir -p "$work/state" "$work/spool" "$work/salida"
host=$(hostname -s)
pids=()
started_munge=""
cleanup() {
  set +e
  [ -n "${job:-}" ] && scancel "$job" 2>/dev/null
  for f in "$work/slurmd.pid" "$work/slurmctld.pid"; do
    [ -s "$f" ] && kill "$(cat "$f")" 2>/dev/null
  done
  [ -n "$started_munge" ] && [ -s "$work/munged.pid" ] && kill "$(cat "$work/munged.pid")" 2>/dev/null
  sleep 1
  echo "slurm.sh: daemons stopped; logs and summaries are in $work"
}
trap cleanup EXIT

# munge authenticates the daemons and the commands to each other.
if ! pgrep -x munged >/dev/null; then
  if [ ! -s /etc/munge/munge.key ]; then
    mkdir -p /etc/munge
    dd if=/dev/urandom of=/etc/munge/munge.key bs=1024 count=1 status=none
    chown munge:munge /etc/munge/munge.key
    chmod 400 /etc/munge/munge.key
  fi
  mkdir -p /run/munge && chown munge:munge /run/munge
  runuser -u munge -- /usr/sbin/munged --pid-file="$work/munged.pid" 2>/dev/null ||
    runuser -u munge -- /usr/sbin/munged
  [ -s "$work/munged.pid" ] || pgrep -nx munged > "$work/munged.pid"
  started_munge=yes
fi

export SLURM_CONF="$work/slurm.conf"
cat > "$SLURM_CONF" <<CONF
ClusterName=cinco
SlurmctldHost=$host
SlurmUser=root
SlurmdUser=root
SlurmctldPort=${SLURMCTLD_PORT:-16817}
SlurmdPort=${SLURMD_PORT:-16818}
AuthType=auth/munge
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
NodeName=$host CPUs=$(nproc) State=UNKNOWN
PartitionName=cinco Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF

slurmctld -f "$SLURM_CONF"
slurmd -f "$SLURM_CONF"
for _ in $(seq 60); do
  state=$(sinfo -h -n "$host" -o %t 2>/dev/null || true)
  [ "$state" = "idle" ] && break
  sleep 1
done
[ "$state" = "idle" ] || { echo "slurm.sh: the node never came up (state '$state'); see $work/slurmd.log" >&2; exit 1; }

# Task i runs races [i*N/T, (i+1)*N/T): together, every race once.
cat > "$work/tarea.sh" <<TAREA
#!/usr/bin/env bash
set -euo pipefail
i=\$SLURM_ARRAY_TASK_ID
desde=\$(( i * $races / $tasks ))
hasta=\$(( (i + 1) * $races / $tasks ))
exec "$bin" simular --carreras $races --semilla $seed --piloto $pilot --desde \$desde --hasta \$hasta \\
  --hilos \${SLURM_CPUS_PER_TASK:-1} --salida "$work/salida/parte_\$i"
TAREA
chmod +x "$work/tarea.sh"
start=$(date +%s)
job=$(sbatch --parsable --wait --array=0-$((tasks - 1)) --cpus-per-task=1 --output="$work/salida/tarea_%a.log" \
  --job-name=simular "$work/tarea.sh") || { echo "slurm.sh: the array failed; see $work/salida" >&2; exit 1; }
echo "slurm.sh: job $job, $tasks tasks, $races races, in $(( $(date +%s) - start )) s"
job=""

parts=()
for i in $(seq 0 $((tasks - 1))); do parts+=("$work/salida/parte_$i.json"); done
"$bin" simular unir "${parts[@]}" --salida "$work/unido"
"$bin" simular --carreras "$races" --semilla "$seed" --piloto "$pilot" --salida "$work/entero" >/dev/null
if cmp -s "$work/unido.json" "$work/entero.json" && cmp -s "$work/unido.csv" "$work/entero.csv"; then
  echo "slurm.sh: the merge of the $tasks tasks equals one run of the same $races races"
else
  echo "slurm.sh: the merge differs from one run of the same races:" >&2
  diff "$work/unido.json" "$work/entero.json" >&2 || true
  exit 1
fi
