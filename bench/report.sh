#!/usr/bin/env bash
# Runs every performance figure of the game in one go and prints one Markdown table: the headless speed of
# the fresh and the built-up factory (game seconds per real second), allocations per steady frame, the GL
# frame, a script's picture cost, the first drawn frame, peak memory and the navigation crowd by size.
#
# Usage: bench/report.sh [BUILD_DIR]   (default: build; build it first, a Release build gives the real figures)
# REPS=N repeats each benchmark N times and reports the median (default 3); RUN=S makes the scripted runs
# `run S` (default 300).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
reps=${REPS:-3}
run_seconds=${RUN:-300}
game="$build/src/app/fryline"
for program in "$game" "$build/bench/bench_headless" "$build/bench/bench_factory_frame" "$build/bench/bench_nav"; do
  if [ ! -x "$program" ]; then
    echo "report.sh: $program is missing: build $build first" >&2
    exit 1
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game's runs keep their navigation mesh here rather than in the user's cache; the first run fills it.
export FRYLINE_CACHE_DIR="$work/cache"

bench() {  # bench PROGRAM OUTPUT [FILTER]
  "$build/bench/$1" --benchmark_format=json --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true ${3:+--benchmark_filter="$3"} >"$work/$2" 2>"$work/$2.log"
}

# Seconds of real time a command takes, the median of REPS runs, into $work/NAME.s.
median_seconds() {  # median_seconds NAME COMMAND...
  local name=$1
  shift
  for _ in $(seq "$reps"); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>>"$work/$name.log"
    end=$(date +%s.%N)
    echo "$end - $start" | bc
  done | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}' >"$work/$name.s"
}

# One headless run of the game.
seconds() {  # seconds NAME ARGS...
  local name=$1
  shift
  median_seconds "$name" "$game" --headless --save :memory: --ads none "$@"
}

echo "Running the benchmarks (${reps} times each) on $build ..." >&2
bench bench_headless headless.json
bench bench_factory_frame factory.json
# Peak memory of a process that has only drawn the busy factory with the renderer as the game sets it up.
"$build/bench/bench_factory_frame" --benchmark_format=json \
  --benchmark_filter='drawing:2/floors:4/msaa:4' >"$work/peak.json" 2>"$work/peak.log"
bench bench_nav nav.json 'BM_NavStep'

printf 'run %s\n' "$run_seconds" >"$work/run.fry"
printf 'screenshot %s/shot.png\n' "$work" >"$work/shot.fry"
printf 'screenshot %s/shot.png\nrun %s\n' "$work" "$run_seconds" >"$work/shotrun.fry"
seconds run --script "$work/run.fry"
seconds shot --script "$work/shot.fry"
seconds shotrun --script "$work/shotrun.fry"
seconds first --frames 1 --screenshot "$work/first.png"
# A process's fixed cost: start (loading and relocating its libraries, constructors) and exit, then the same
# with the game's start-up and one frame.
median_seconds help "$game" --help
printf 'run 1\n' >"$work/run1.fry"
seconds run1 --script "$work/run1.fry"
# The first frame in a window (the offscreen video driver's): the whole process, up to its exit after the frame.
window_seconds() {  # window_seconds NAME ARGS...
  local name=$1
  shift
  SDL_VIDEODRIVER=offscreen median_seconds "$name" "$game" --save :memory: --ads none --frames 1 "$@"
}
window_seconds window
window_seconds window1 --msaa 1
# The same wait up to the moment the game writes that its first frame is shown: the process's exit (the
# engine's and the window's teardown) is left out. Milliseconds, the median of REPS runs, into $work/NAME.ms.
shown_ms() {  # shown_ms NAME ARGS...
  local name=$1
  shift
  SDL_VIDEODRIVER=offscreen python3 - "$reps" "$game" --save :memory: --ads none --frames 1 "$@" \
    >"$work/$name.ms" 2>>"$work/$name.log" <<'PY'
import subprocess
import sys
import time

reps, command = int(sys.argv[1]), sys.argv[2:]
times = []
for _ in range(reps):
    start = time.monotonic()
    game = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    shown = None
    for line in game.stderr:
        if shown is None and b"First frame shown" in line:
            shown = time.monotonic() - start
    game.wait()
    if shown is not None:
        times.append(shown)
times.sort()
print(f"{times[(len(times) - 1) // 2] * 1000:.0f}" if times else "-")
PY
}
shown_ms shown
shown_ms shown1 --msaa 1
# Peak memory of the game itself (MiB), at both phone sizes: a picture taken headless, and one frame drawn in
# a window (4x MSAA). The child's most resident memory, as the kernel kept it.
peak_mib() {  # peak_mib NAME COMMAND...
  local name=$1
  shift
  python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024)' "$@" >"$work/$name.mib"
}
for size in 540x960 1080x2340; do
  peak_mib "peakshot$size" "$game" --headless --save :memory: --ads none --frames 1 --size "$size" \
    --screenshot "$work/peak.png"
  SDL_VIDEODRIVER=offscreen peak_mib "peakwin$size" "$game" --save :memory: --ads none --frames 1 --size "$size"
done

python3 - "$work" "$run_seconds" <<'EOF'
import json
import re
import sys

work = sys.argv[1]
run_seconds = int(sys.argv[2])


skipped = []


def medians(name):
    """Benchmark name (without aggregate suffix) -> its median entry."""
    with open(f"{work}/{name}") as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            # A case that could not run (no GL context, a state not reached) is said so, not counted.
            skipped.append((b.get("run_name", b["name"]), b.get("error_message", "")))
            continue
        if b.get("aggregate_name", "median") != "median":
            continue
        key = b.get("run_name", b["name"]).replace("/min_time:2.000", "").replace("/real_time", "")
        out[key] = b
    return out


def seconds(name):
    with open(f"{work}/{name}.s") as f:
        return float(f.read().strip())


def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


rows = []
headless = medians("headless.json")
fresh = headless.get("BM_FreshWorldTenMinutes")
if fresh:
    rows.append(("Headless, fresh world (10 game minutes, start-up included)", f"{ms(fresh):.1f} ms",
                 f"{fresh['x_realtime']:,.0f}x"))
    rows.append(("Heap allocations per steady frame, fresh world", f"{fresh['allocs_per_frame']:.3f}", ""))
start_up = headless.get("BM_FreshWorldStartUp")
if start_up:
    rows.append(("Headless, fresh world's start-up alone (empty engine to the end of the first game second)",
                 f"{ms(start_up):.1f} ms", ""))
for plan, how in ((1, "as islands, as the game builds it"), (0, "the whole grid at once")):
    nav_build = headless.get(f"BM_FreshWorldNavBuild/{plan}")
    if nav_build:
        rows.append((f"Headless, fresh world's navigation mesh build ({how})", f"{ms(nav_build):.2f} ms", ""))
templates = headless.get("BM_FreshWorldTemplates")
if templates:
    rows.append(("Headless, the templates of the fresh world's start-up read, parsed and freed",
                 f"{ms(templates):.2f} ms", f"{templates['templates']:.0f} templates"))
for arg, how in ((1, "read from a warm store"), (0, "built and kept, a cold store")):
    stored = headless.get(f"BM_FreshWorldStartUpNavStore/{arg}")
    if stored:
        rows.append((f"Headless, fresh world's start-up with the navigation mesh {how}", f"{ms(stored):.1f} ms",
                     ""))
    stored = headless.get(f"BM_FreshWorldTenMinutesNavStore/{arg}")
    if stored:
        rows.append((f"Headless, fresh world (10 game minutes) with the navigation mesh {how}",
                     f"{ms(stored):.1f} ms", f"{stored['x_realtime']:,.0f}x"))

factory = medians("factory.json")
frame_ms = 1000.0 / 60.0
for floors in range(5):
    b = factory.get(f"BM_BusyFactoryFrame/drawing:0/floors:{floors}/msaa:1")
    if b:
        rows.append((f"Headless frame, {floors} floors built", f"{ms(b) * 1000:.2f} us",
                     f"{b['x_realtime']:,.0f}x"))
        rows.append((f"Heap allocations per steady frame, {floors} floors", f"{b['allocs_per_frame']:.3f}", ""))
b = factory.get("BM_FullWorldFrame/drawing:0")
if b:
    rows.append(("Headless frame, the whole world: 4 floors and the restaurant full (24 customers, 3 waiters)",
                 f"{ms(b) * 1000:.2f} us", f"{b['game_s_per_wall_s']:,.0f}x"))
    rows.append(("Heap allocations per frame, the whole world", f"{b['allocs_per_frame']:.3f}", ""))
b = factory.get("BM_BusyFactoryFrame/drawing:1/floors:4/msaa:1")
if b:
    rows.append(("Frame with the null renderer (interface draw lists built), 4 floors",
                 f"{ms(b) * 1000:.1f} us", f"{b['x_realtime']:,.0f}x"))
    rows.append(("Heap allocations per frame with draw lists", f"{b['allocs_per_frame']:.1f}", ""))
for samples in (1, 2, 4):
    b = factory.get(f"BM_BusyFactoryFrame/drawing:2/floors:4/msaa:{samples}")
    if b:
        label = "no edge smoothing" if samples == 1 else f"{samples}x MSAA"
        rows.append((f"GL frame at 540x960 on llvmpipe, 4 floors, {label}",
                     f"{ms(b):.2f} ms ({100 * ms(b) / frame_ms:.0f} % of 16.7 ms)",
                     f"{b.get('draw_calls', 0):.0f} draw calls, {b['allocs_per_frame']:.1f} allocations"))
with open(f"{work}/peak.json") as f:
    peak = [b for b in json.load(f)["benchmarks"] if "peak_rss_mib" in b]
if peak:
    rows.append(("Peak memory, busy factory drawn with GL (4x MSAA)", f"{peak[0]['peak_rss_mib']:.0f} MiB", ""))

run, shot, shotrun = seconds("run"), seconds("shot"), seconds("shotrun")
rows.append((f"Script `run {run_seconds}` (process, start-up included)", f"{run:.2f} s",
             f"{run_seconds / run:,.0f}x"))
rows.append(("Script `screenshot` alone", f"{shot:.2f} s", ""))
rows.append((f"Script `screenshot`, then `run {run_seconds}`", f"{shotrun:.2f} s",
             f"the `run {run_seconds}` after the picture: {shotrun - shot:.2f} s (a script of `run {run_seconds}`"
             f" alone, start-up included: {run:.2f} s)"))
rows.append(("A process that only starts and exits (`fryline --help`)", f"{seconds('help') * 1000:.1f} ms", ""))
rows.append(("Script `run 1` (process, start-up and one frame)", f"{seconds('run1') * 1000:.1f} ms", ""))
rows.append(("First drawn frame (process start to a written picture, headless)", f"{seconds('first') * 1000:.0f} ms",
             ""))
rows.append(("First frame in a window (the whole process: start, the first frame shown, exit; 4x MSAA)",
             f"{seconds('window') * 1000:.0f} ms", f"without edge smoothing: {seconds('window1') * 1000:.0f} ms"))


def shown_ms(name):
    with open(f"{work}/{name}.ms") as f:
        return f.read().strip()


rows.append(("First frame in a window, process start to the game's line that it is shown (4x MSAA, exit left out)",
             f"{shown_ms('shown')} ms", f"without edge smoothing: {shown_ms('shown1')} ms"))

# The game's own account of the same wait (SdlHost logs it once), without the process start and exit.
shown = []
with open(f"{work}/window.log") as f:
    for line in f:
        m = re.search(r"First frame shown (\d+) ms .*?window and context (\d+) ms, renderer (\d+) ms, "
                      r"the first frame (\d+) ms", line)
        if m:
            shown.append(tuple(int(g) for g in m.groups()))
if shown:
    shown.sort()
    total, window, renderer, frame = shown[(len(shown) - 1) // 2]
    rows.append(("First frame in a window, as the game logs it (window asked for to frame shown, 4x MSAA)",
                 f"{total} ms", f"window and context {window} ms, renderer {renderer} ms, the first frame {frame} ms"))


def mib(name):
    with open(f"{work}/{name}.mib") as f:
        return float(f.read())


for what, name in (("a picture taken headless", "peakshot"), ("one frame in a window", "peakwin")):
    rows.append((f"Peak memory, the game with {what} (4x MSAA), 540x960", f"{mib(name + '540x960'):.0f} MiB",
                 f"1080x2340: {mib(name + '1080x2340'):.0f} MiB"))

nav = medians("nav.json")
for key, b in sorted(nav.items(), key=lambda kv: (int(kv[1].get("agents", 0)), kv[0])):
    if not key.startswith("BM_NavStep/"):
        continue
    parts = dict(p.split(":") for p in key.split("/")[1:])
    avoid = {"-1": "off", "0": "none", "1": "low", "2": "medium", "3": "high"}[parts["avoidance"]]
    rows.append((f"Crowd step, {parts['agents']} agents, avoidance {avoid}", f"{ms(b) * 1000:.1f} us",
                 f"{b['allocs_per_step']:.1f} allocations"))

for name, why in skipped:
    rows.append((f"{name} (skipped)", "-", why))

print("| Figure | Value | Ratio or note |")
print("|---|---|---|")
for figure, value, note in rows:
    print(f"| {figure} | {value} | {note} |")
EOF
