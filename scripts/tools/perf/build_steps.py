#!/usr/bin/env python3
"""Where a build's time went, from ninja's log of it: seconds summed over the steps by kind
(each step's own time, whatever ran beside it), then the slowest steps.

    build_steps.py BASELINE_NINJA_LOG THIS_TREE_NINJA_LOG   prints a Markdown section
"""
import collections
import re
import sys

KINDS = ["library objects", "precompiled headers", "test objects", "benchmark objects",
         "archives", "links"]


def steps(path):
    # The log can hold older entries of a step: the last one counts.
    last = {}
    for line in open(path):
        if line.startswith("#"):
            continue
        start, end, _, out, _ = line.rstrip("\n").split("\t")
        last[out] = (int(end) - int(start)) / 1000
    return [(seconds, out) for out, seconds in last.items()]


def kind(out):
    if out.endswith((".gch", ".pch")):
        return "precompiled headers"
    if out.endswith(".o"):
        top = out.split("/")[0]
        return {"tests": "test objects", "bench": "benchmark objects"}.get(top, "library objects")
    return "archives" if out.endswith(".a") else "links"


def step_name(out):
    # CMake's batched objects ("<target>.dir/Unity/unity_0_cxx.cxx.o") read as "<target>, batch 0".
    m = re.search(r"([^/]+)\.dir/Unity/unity_(\d+)_cxx\.cxx\.o$", out)
    return f"{m.group(1)}, batch {m.group(2)}" if m else f"`{out}`"


def sums(entries):
    total = collections.Counter()
    for seconds, out in entries:
        total[kind(out)] += seconds
    return total


def main():
    base, new = steps(sys.argv[1]), steps(sys.argv[2])
    sb, sn = sums(base), sums(new)
    print("Where the time goes (the last round; each step's own seconds, summed by kind):\n")
    print("| steps | baseline (s) | this tree (s) |")
    print("|---|---|---|")
    for k in KINDS:
        if sb[k] or sn[k]:
            print(f"| {k} | {sb[k]:.0f} | {sn[k]:.0f} |")
    print(f"| all ({len(base)} and {len(new)} steps) | {sum(sb.values()):.0f} | "
          f"{sum(sn.values()):.0f} |\n")
    print("This tree's slowest steps:\n")
    for seconds, out in sorted(new, reverse=True)[:6]:
        print(f"- {seconds:.1f} s {step_name(out)}")
    print()


main()
