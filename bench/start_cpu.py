#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The CPU of a headless start to the menu's first frame, for each binary given, in turns:
# each run a new process pinned to one core, with a new profile, its user and system time
# and its page faults read from wait4. Prints, a binary a line, the median and the least
# CPU of the runs, the median user and system time and the median of the faults. Give
# the build to compare and its reference together: a shared machine's load moves the
# milliseconds of both, so only runs made side by side compare.
#   usage: bench/start_cpu.py [--runs N] [--core C] [--rounds R] BINARY [BINARY...]
import argparse
import os
import shutil
import statistics
import tempfile


def run_once(binary, profile):
    shutil.rmtree(profile, ignore_errors=True)
    pid = os.fork()
    if pid == 0:
        quiet = os.open(os.devnull, os.O_WRONLY)
        os.dup2(quiet, 1)
        os.dup2(quiet, 2)
        os.execv(binary, [binary, "--headless", "--frames", "1", "--seed", "1", "--data-dir", profile])
    _, _, usage = os.wait4(pid, 0)
    return usage.ru_utime * 1000, usage.ru_stime * 1000, usage.ru_minflt


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--core", type=int, default=0)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("binaries", nargs="+")
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.core})
    with tempfile.TemporaryDirectory() as work:
        profile = os.path.join(work, "perfil")
        for _ in range(args.rounds):
            for binary in args.binaries:
                runs = [run_once(binary, profile) for _ in range(args.runs)]
                cpu = sorted(u + s for u, s, _ in runs)
                print(f"{binary}: CPU median {statistics.median(cpu):.1f} ms, least {cpu[0]:.1f}; "
                      f"user {statistics.median(u for u, _, _ in runs):.1f}, "
                      f"system {statistics.median(s for _, s, _ in runs):.1f}; "
                      f"faults {statistics.median(f for _, _, f in runs):.0f}  ({args.runs} runs)", flush=True)


if __name__ == "__main__":
    main()
