#!/bin/bash
# Writes docs/PERFORMANCE.md: its figures are remade by running this, never edited by hand.
# Each scripts/tools/perf/*.sh prints one Markdown section (it runs its own benchmarks,
# pinned, and names the cores and the load in its tables); the hand-written section on CI
# (docs/performance/ci.md) is included as it stands, and so is the build-time section that
# `scripts/tools/perf/build.sh BASELINE_REF > docs/performance/build.md` writes, and the GL
# stream's section that `scripts/tools/perf/gl_calls.sh BASELINE_REF > docs/performance/gl_calls.md`
# writes (both build a baseline tree, so they are run by hand).
# Usage: write_performance.sh [BUILD_DIR]   (default: build/; build the game and bench/ first)
# PERF_CORES chooses the cores the benchmarks are pinned to (default 2-4).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=$root/docs/PERFORMANCE.md
cd "$root"
export BUILD=$build  # the sections that read the build folder from the environment
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{
    echo "# Performance"
    echo
    echo "Written by \`scripts/tools/write_performance.sh\` from the sections below; run it again to"
    echo "remake the figures. Every figure is set against a baseline measured in the same run."
    echo
    for section in "$root"/scripts/tools/perf/*.sh; do
        # Two full builds of two trees take half an hour: build.sh is run by hand, with a
        # baseline to measure against, into docs/performance/build.md (included below).
        case "$(basename "$section")" in build.sh | gl_calls.sh) continue ;; esac
        echo "write_performance.sh: $(basename "$section")" >&2
        bash "$section" "$build"
        echo
    done
    cat "$root/docs/performance/gl_calls.md"
    echo
    cat "$root/docs/performance/build.md"
    echo
    echo "## CI"
    cat "$root/docs/performance/ci.md"
} > "$tmp"
mv "$tmp" "$out"
echo "write_performance.sh: wrote $out" >&2
