#!/usr/bin/env python3
"""Times the project benchmarks of two builds side by side on one core and prints the ratio of
their median CPU times (A / B), e.g. the i386 build against the x86-64 one:

    bench/flavour_ratio.py build/i386/bench/vexa_bench build/x86-64/bench/vexa_bench

Options: --core N (default 3), --runs N (default 3, the two builds taking turns), --only
LABEL,... to time some rows only. Uses Google Benchmark's JSON output."""
import argparse
import json
import statistics
import subprocess

ROWS = [("small tri", "SmallTriangles"), ("drawarrays", "DrawArraysSmallTriangles"),
        ("arrayelement", "ArrayElementSmallTriangles"), ("lists", "ListSmallTrianglesCalled"),
        ("strip", "SmallTriangleStrip"), ("mesh", "ClosedMesh/cull:1"),
        ("one light", "LitSmallTrianglesOneDirectional"),
        ("eight lights", "LitSmallTrianglesEightPositionalTwoSided"),
        ("opaque fill", "FillRate/blend:0"), ("blended", "FillRate/blend:1"),
        ("nearest tex", "TexturedFill/NearestModulate"),
        ("linear tex", "TexturedFill/LinearModulate"), ("readpixels", "ReadPixels/0"),
        ("drawpixels", "DrawPixels/0")]


def run(binary, core, names):
    pattern = "^(" + "|".join(names) + ")$"
    out = subprocess.run(["taskset", "-c", str(core), binary, "--benchmark_filter=" + pattern,
                          "--benchmark_format=json"], capture_output=True, text=True,
                         check=True).stdout
    return {b["name"]: b["cpu_time"] for b in json.loads(out)["benchmarks"]}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("a")
    p.add_argument("b")
    p.add_argument("--core", type=int, default=3)
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--only", default="")
    args = p.parse_args()
    rows = [r for r in ROWS if not args.only or r[0] in args.only.split(",")]
    names = [name for _, name in rows]
    times = {args.a: {}, args.b: {}}
    for _ in range(args.runs):
        for binary in (args.a, args.b):
            for name, t in run(binary, args.core, names).items():
                times[binary].setdefault(name, []).append(t)
    print("%-14s %14s %14s %7s" % ("case", "A (cpu)", "B (cpu)", "A / B"))
    for label, name in rows:
        ta, tb = times[args.a].get(name), times[args.b].get(name)
        if ta and tb:
            a, b = statistics.median(ta), statistics.median(tb)
            print("%-14s %14.0f %14.0f %7.2f" % (label, a, b, a / b))


main()
