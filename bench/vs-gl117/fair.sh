#!/bin/bash
# Our frame rate against GL-117's, like for like and repeated: both games on the same cores with the
# same number of rasteriser threads (LP_NUM_THREADS, one per core), each in its own Xvfb at 1280x720,
# alternated ROUNDS times so the machine's load falls on both. GL-117 is timed by the shared
# gl117-fps.sh (buffer swaps over 19 s of its deathmatch flight) and photographed at the end of each
# flight, so a run that sat in a menu shows; ours is the campaign-1 dogfight's 1500 timed frames.
# Both games' CPU per frame counts all their threads (GL-117's over 15 s of flight, ours over the run).
# Prints every round, then the lowest, middle and highest figure of each kind and of the ratio.
# Usage (from the project root): bench/vs-gl117/fair.sh [path/to/propwash]
#   CPUS=8-11 (cores for both games)  ROUNDS=3  OUT=/tmp/vs-gl117 (logs and GL-117's screenshots)
set -u
here=$(cd "$(dirname "$0")" && pwd)
shared=${SHARED_BENCH:-$here/../../../shared/bench}
bin=${1:-build/release/propwash}
cpus=${CPUS:-8-11}; rounds=${ROUNDS:-3}; out=${OUT:-/tmp/vs-gl117}
[ -x "$bin" ] || { echo "no executable at $bin (build the release configuration first)"; exit 1; }
[ -x "$shared/gl117-fps.sh" ] || { echo "no gl117-fps.sh in $shared (set SHARED_BENCH)"; exit 1; }
cores=$(python3 -c "
s=set()
for p in '$cpus'.split(','):
    a, _, b = p.partition('-'); s.update(range(int(a), int(b or a) + 1))
print(len(s))")
export LP_NUM_THREADS=$cores SDL_AUDIODRIVER=dummy
mkdir -p "$out"

# One GL-117 flight: "median p99 cpu-ms-per-frame" in ms, its screenshot copied into $out. Its CPU
# (all threads) is read over 15 s of the flight, from 14 s after the timed start (its menus take 12).
theirs() { local log="$out/gl117-$1.log" shot sp
  for _ in 1 2 3; do
    PATH="$here:$PATH" taskset -c "$cpus" "$shared/gl117-fps.sh" 20 $((70 + RANDOM % 9)) >"$log" 2>&1 & sp=$!
    "$here/gl117_cpu.py" $sp 14 15 >"$log.cpu" 2>&1
    wait $sp
    grep -q 'gl-117 flight' "$log" && break
  done
  shot=$(grep -oE 'screenshot: .*' "$log" | cut -c13-); [ -f "$shot" ] && cp "$shot" "$out/gl117-$1.png"
  python3 - "$log" "$log.cpu" "$(dirname "$shot")/swaps.txt" <<'PY'
import re, sys
m = re.search(r"median ([0-9.]+) ms, p99 ([0-9.]+) ms", open(sys.argv[1]).read())
w = re.search(r"window ([0-9.]+) ([0-9.]+) cpu ([0-9.]+)", open(sys.argv[2]).read())
if m:
    per_frame = "nan"
    if w:
        t0, t1, cpu = map(float, w.groups())
        try: frames = sum(1 for x in open(sys.argv[3]) if t0 <= float(x) < t1)
        except OSError: frames = 0
        if frames: per_frame = "%.2f" % (1000 * cpu / frames)
    print(m.group(1), m.group(2), per_frame)
PY
}

# One flight of ours: "median p99 first-frame-seconds cpu-ms-per-frame" (CPU of all threads,
# start-up included, over the 1500 frames).
ours() { local d disp xp log="$out/ours-$1.log"; d=$(mktemp -d); disp=:$((60 + RANDOM % 9))
  taskset -c "$cpus" Xvfb $disp -screen 0 1280x720x24 >/dev/null 2>&1 & xp=$!
  for _ in $(seq 50); do xdpyinfo -display $disp >/dev/null 2>&1 && break; sleep 0.2; done
  DISPLAY=$disp timeout 120 /usr/bin/time -f 'cpu seconds: %U %S' taskset -c "$cpus" "$bin" --data-dir "$d" \
    --mode 1 --mission 0 --plane 0 --windowed --size 1280x720 --no-vsync --frames 1500 >"$log" 2>&1
  kill $xp 2>/dev/null; wait $xp 2>/dev/null; rm -rf "$d"
  python3 - "$log" <<'PY'
import re, sys
t = open(sys.argv[1]).read()
num = lambda k: float(re.search(k + r"[^0-9]*([0-9.]+)", t).group(1))
u, s = map(float, re.search(r"cpu seconds: ([0-9.]+) ([0-9.]+)", t).groups())
print(num("median"), num("99th percentile"), num("first frame"), 1000 * (u + s) / num("frames"))
PY
}

rows=()
for r in $(seq "$rounds"); do
  g=$(theirs "$r"); m=$(ours "$r")
  echo "round $r: GL-117 median/p99/cpu-per-frame ${g:-?} ms; ours median/p99/first-frame/cpu-per-frame ${m:-?}"
  rows+=("$g $m")
done
python3 - "$cores" "$cpus" "${rows[@]}" <<'PY'
import statistics, sys
cores, cpus, rows = sys.argv[1], sys.argv[2], [r.split() for r in sys.argv[3:]]
rows = [list(map(float, r)) for r in rows if len(r) == 7]
if not rows: sys.exit("no round gave both figures")
cols = list(zip(*rows))
ratio = [g / m for g, m in zip(cols[0], cols[3])]
def spread(name, v, unit=""):
    if not v: return
    print("%-28s %7.2f %7.2f %7.2f %s" % (name, min(v), statistics.median(v), max(v), unit))
print("%d rounds on cores %s, LP_NUM_THREADS=%s        lowest  middle highest" % (len(rows), cpus, cores))
spread("GL-117 median frame", cols[0], "ms"); spread("GL-117 p99 frame", cols[1], "ms")
spread("GL-117 CPU per frame", [c for c in cols[2] if c == c], "ms")
spread("ours median frame", cols[3], "ms"); spread("ours p99 frame", cols[4], "ms")
spread("ours start to first frame", cols[5], "s"); spread("ours CPU per frame", cols[6], "ms")
spread("frame rate ratio ours/GL-117", ratio, "(goal >= 2)")
PY
echo "logs and GL-117's screenshots: $out"
