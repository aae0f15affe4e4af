#!/usr/bin/env python3
# GL-117's CPU per frame in flight, beside gl117-fps.sh's wall-clock figures: finds the timed GL-117
# among the descendants of the script's process (the one run with the swap-counting shim), reads
# its CPU time (all threads) over a window of its flight, and prints the window's bounds on the
# monotonic clock the shim stamps swaps with. Usage: gl117_cpu.py SCRIPT_PID START_S SPAN_S
import os, sys, time

script, start, span = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
tick = os.sysconf("SC_CLK_TCK")

def children(pid):
    try:
        return [int(c) for t in os.listdir(f"/proc/{pid}/task")
                for c in open(f"/proc/{pid}/task/{t}/children").read().split()]
    except OSError:
        return []

def timed_game():
    todo, seen = [script], []
    while todo:
        pid = todo.pop()
        seen.append(pid)
        todo += children(pid)
    for pid in seen:
        try:
            if open(f"/proc/{pid}/comm").read().strip() == "gl-117" and b"LD_PRELOAD=" in open(f"/proc/{pid}/environ", "rb").read():
                return pid
        except OSError:
            pass
    return None

def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick   # utime + stime, all threads

pid = None
while pid is None and os.path.exists(f"/proc/{script}"):
    pid = timed_game()
    time.sleep(0.2)
if pid is None:
    sys.exit("gl117_cpu: the timed GL-117 was not found")
time.sleep(start)
t0, c0 = time.monotonic(), cpu_seconds(pid)
time.sleep(span)
t1, c1 = time.monotonic(), cpu_seconds(pid)
print(f"window {t0:.6f} {t1:.6f} cpu {c1 - c0:.3f}")
