#!/usr/bin/env python3
"""The scale model of the README: measures one root's search against the size of the map on
generated cities, the memory of the map and of a thread, and the speed-up from one to two MPI
processes on this machine; then predicts time and memory for a national network.

    bench/scale-model.py [BUILD_DIR] [--sizes 10000,30000,100000,300000] [--roots 32]

Prints the measurements and the table as Markdown. Times are CPU seconds of the searching thread
(less disturbed by other work on the machine than the clock on the wall, but not immune to it: a
busy machine shares caches and memory bandwidth). The speed-up is wall time and is only as good as
the machine is quiet.
"""

import argparse
import json
import math
import os
import resource
import subprocess
import sys
import tempfile
import time

NATIONAL_SEGMENTS = 4_000_000
CORES_PER_MACHINE = 32
MACHINES = (1, 16, 128)
# The share of the cores' time spent searching on a cluster: the rest is each round's wait for its
# last block, reading the map and gathering. Assumed, not measured: this machine's two cores are
# shared with other work, so its speed-up says little about a cluster's.
EFFICIENCY = 0.9
RADII = ("2000", "10000", "n")


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs).stdout


def measure_roots(build, sizes, roots):
    rows = []
    for size in sizes:
        line = run([os.path.join(build, "bench", "vendral_scale"), str(size), "--roots", str(roots)])
        rows.append(json.loads(line))
        print("measured", line.strip(), file=sys.stderr)
    return rows


def measure_memory(build, size):
    rss = {}
    for threads in (1, 2):
        line = run([os.path.join(build, "bench", "vendral_scale"), str(size), "--memory", str(threads)])
        found = json.loads(line)
        rss[threads] = found["peak_rss_mb"] * 2**20
        segments = found["segments"]
    per_thread = (rss[2] - rss[1]) / segments
    base = (rss[1] - per_thread * segments) / segments
    return base, per_thread


def measure_speedup(build):
    """Wall and CPU time of one and of two processes (one thread each) on a city of about 10,000
    segments at radius 2000, or None without mpirun."""
    mpirun = "mpirun"
    if subprocess.run(["which", mpirun], capture_output=True).returncode != 0:
        return None
    with tempfile.TemporaryDirectory() as folder:
        city = os.path.join(folder, "city.csv")
        run([os.path.join(build, "vendral-make-city"), "2000", city])
        times, cpu = {}, {}
        for processes in (1, 2):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            command = [mpirun, "--oversubscribe", "--allow-run-as-root", "--bind-to", "none", "-np",
                       str(processes), os.path.join(build, "vendral-analyse"), city, "-o",
                       os.path.join(folder, f"out{processes}"), "--segment", "--radius", "2000",
                       "--threads", "1", "--quiet"]
            start = time.monotonic()
            run(command)
            times[processes] = time.monotonic() - start
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu[processes] = after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
        return times, cpu


def fit_power(points):
    """Least squares of log(cost) = log(a) + b log(N): returns (a, b)."""
    xs = [math.log(n) for n, _ in points]
    ys = [math.log(c) for _, c in points]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    b = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
    return math.exp(my - b * mx), b


def human_time(seconds):
    if seconds < 120:
        return f"{seconds:.0f} s"
    if seconds < 2 * 3600:
        return f"{seconds / 60:.0f} min"
    if seconds < 3 * 86400:
        return f"{seconds / 3600:.1f} h"
    if seconds < 3 * 365 * 86400:
        return f"{seconds / 86400:.0f} days"
    return f"{seconds / (365 * 86400):.0f} years"


def predict(rows, base, per_thread, speedup):
    largest = max(rows, key=lambda r: r["segments"])
    area_km2 = largest["width"] * largest["height"] / 1e6
    density = largest["segments"] / area_km2  # segments per square km of the generated city
    cost = {}
    reach = {}
    for radius in RADII:
        cost[radius] = [(r["segments"], next(x for x in r["radii"] if x["radius"] == radius)) for r in rows]
    # Radius 2000: the largest cities hold the whole radius, so a root's search no longer grows with
    # the map; its cost per segment reached, times the reach it had, stands for a national root.
    per_reached = {}
    for radius in ("2000", "10000"):
        n, x = cost[radius][-1]
        per_reached[radius] = x["ms_per_root"] / x["reached"]
    # Every city from 30,000 segments up holds the 2 km radius whole: the median of their costs is
    # less at the mercy of one disturbed measurement.
    rates = sorted(x["ms_per_root"] / x["reached"] for n, x in cost["2000"] if n >= 30000) or [per_reached["2000"]]
    per_reached["2000"] = rates[len(rates) // 2]
    # Segments a root reaches within R in the city's fabric: density x pi R^2 x a route factor taken
    # from the 2 km searches (routes are longer than straight lines, and bounded by the turns).
    n2, x2 = cost["2000"][-1]
    route_factor = x2["reached"] / (density * math.pi * 2.0**2)
    for radius, km in (("2000", 2.0), ("10000", 10.0)):
        reach[radius] = min(NATIONAL_SEGMENTS, density * math.pi * km**2 * route_factor)
    ms_per_root = {r: per_reached[r] * reach[r] for r in ("2000", "10000")}
    a, b = fit_power([(n, x["ms_per_root"]) for n, x in cost["n"] if n >= 30000] or
                     [(n, x["ms_per_root"]) for n, x in cost["n"]])
    ms_per_root["n"] = a * NATIONAL_SEGMENTS**b
    memory_gb = (base + per_thread * CORES_PER_MACHINE) * NATIONAL_SEGMENTS / 1e9
    return dict(density=density, route_factor=route_factor, reach=reach, ms_per_root=ms_per_root,
                exponent=b, memory_gb=memory_gb, base=base, per_thread=per_thread)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--sizes", default="10000,30000,100000,300000")
    parser.add_argument("--roots", type=int, default=32)
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]

    rows = measure_roots(args.build, sizes, args.roots)
    base, per_thread = measure_memory(args.build, 100000)
    speedup = measure_speedup(args.build)
    model = predict(rows, base, per_thread, speedup)

    print("| segments | CPU ms per root at 2 km | at 10 km | at n | segments reached at 10 km |")
    print("|---:|---:|---:|---:|---:|")
    for r in rows:
        by = {x["radius"]: x for x in r["radii"]}
        print(f"| {r['segments']:,} | {by['2000']['ms_per_root']:.2f} | {by['10000']['ms_per_root']:.2f} | "
              f"{by['n']['ms_per_root']:.1f} | {by['10000']['reached']:,.0f} |")
    print()
    if speedup:
        wall, cpu = speedup
        print(f"1 process {wall[1]:.1f} s wall, {cpu[1]:.1f} s CPU; 2 processes {wall[2]:.1f} s wall, "
              f"{cpu[2]:.1f} s CPU: speed-up {wall[1] / wall[2]:.2f}")
    print(f"generated city: {model['density']:.0f} segments per square km; a root reaches "
          f"{model['reach']['2000']:,.0f} segments within 2 km and {model['reach']['10000']:,.0f} within 10 km")
    print(f"memory: {model['base']:.0f} bytes per segment for the map and the results, "
          f"{model['per_thread']:.0f} per segment for each thread (one radius)")
    print(f"radius n: CPU per root grows as N^{model['exponent']:.2f}")
    print()
    print(f"| {NATIONAL_SEGMENTS:,} segments | CPU per root | CPU in all | " +
          " | ".join(f"{m} x {CORES_PER_MACHINE} cores" for m in MACHINES) + " | memory per machine |")
    print("|---|---:|---:|" + "---:|" * len(MACHINES) + "---:|")
    for radius, name in (("2000", "2 km"), ("10000", "10 km"), ("n", "n")):
        ms = model["ms_per_root"][radius]
        cpu = ms / 1000 * NATIONAL_SEGMENTS
        cells = [human_time(cpu / (m * CORES_PER_MACHINE * EFFICIENCY)) for m in MACHINES]
        print(f"| radius {name} | {ms:,.1f} ms | {human_time(cpu)} | " + " | ".join(cells) +
              f" | {model['memory_gb']:.0f} GB |")


if __name__ == "__main__":
    main()
