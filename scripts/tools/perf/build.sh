#!/usr/bin/env bash
# Measures what a header costs: the full Release build from scratch (4 jobs, no compiler
# cache, pinned to 4 fixed cores) and the preprocessed size of the smallest component source,
# for this tree against a baseline git ref, and where the build's time goes (build_steps.py).
# Prints a Markdown section.
#
#   scripts/tools/perf/build.sh BASELINE_REF [ROUNDS]
#
# ROUNDS (default 2) full builds of each tree, alternated baseline/this tree so that a change
# in the machine's load falls on both. The baseline is checked out in a temporary worktree
# outside the repository and removed afterwards. SCRAPDASH_PERF_CORES picks the cores
# (default: the machine's last four).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
if [ $# -lt 1 ]; then
  echo "usage: $0 BASELINE_REF [ROUNDS]" >&2
  exit 2
fi
base_ref="$1"
rounds="${2:-2}"
case "$rounds" in '' | *[!0-9]*) echo "ROUNDS must be a whole number" >&2; exit 2 ;; esac
base_sha="$(git -C "$root" rev-parse --verify --quiet "$base_ref^{commit}")" || {
  echo "no such commit: $base_ref" >&2
  exit 2
}

cores_total="$(nproc)"
jobs=4
if [ -n "${SCRAPDASH_PERF_CORES:-}" ]; then
  cores="$SCRAPDASH_PERF_CORES"
elif [ "$cores_total" -ge 4 ]; then
  cores="$((cores_total - 4))-$((cores_total - 1))"
else
  cores="0-$((cores_total - 1))"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/scrapdash-buildtime.XXXXXX")"
cleanup() {
  git -C "$root" worktree remove --force "$work/base" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
git -C "$root" worktree add --detach --quiet "$work/base" "$base_sha"

load() { cut -d' ' -f1-3 /proc/loadavg; }

configure() {
  local src="$1" out="$2"
  rm -rf "$out"
  # No launcher and no cache: every object is compiled.
  CCACHE_DISABLE=1 taskset -c "$cores" cmake -S "$src" -B "$out" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -UCMAKE_CXX_COMPILER_LAUNCHER -UCMAKE_C_COMPILER_LAUNCHER >"$out.configure.log" 2>&1
}

# One build from scratch of the tree in $1 into $2; prints the seconds it took.
timed_build() {
  local src="$1" out="$2" start end
  configure "$src" "$out"
  start="$(date +%s.%N)"
  if ! CCACHE_DISABLE=1 taskset -c "$cores" cmake --build "$out" -j "$jobs" >"$out.log" 2>&1; then
    echo "the build of $src failed; see the end of its log:" >&2
    tail -20 "$out.log" >&2
    exit 1
  fi
  end="$(date +%s.%N)"
  cp "$out/.ninja_log" "$out.ninja_log"
  python3 -c "print(f'{$end - $start:.1f}')"
}

# The smallest component source of a tree (by lines), as a path relative to it: a .cpp whose
# header declares a class that names itself as a component.
smallest_component() {
  local src="$1"
  (cd "$src" && for h in $(grep -rlE 'public (Engine::)?Component\b' --include='*.h' game engine); do
    c="${h%.h}.cpp"
    [ -f "$c" ] && grep -q 'SCRAPDASH_TYPE_NAME' "$h" && echo "$(wc -l <"$c") $c"
  done | sort -n -k1,1 -k2,2 | head -1 | cut -d' ' -f2)
}

# Preprocessed lines of $2 (relative to tree $1), with the flags its build used; with a header
# as $4, of that header included alone, with the same flags.
preprocessed_lines() {
  python3 - "$1" "$2" "$3" "${4:-}" <<'EOF'
import json, os, shlex, subprocess, sys, tempfile
src, rel, build, header = sys.argv[1:5]
path = os.path.join(src, rel)
entries = json.load(open(os.path.join(build, "compile_commands.json")))
def covers(e):
    f = e["file"]
    if os.path.realpath(f) == os.path.realpath(path):
        return True
    # A batched source (CMake's own .cxx) includes the file by its absolute path.
    return f.endswith(".cxx") and os.path.isfile(f) and path in open(f).read()
entry = next((e for e in entries if covers(e)), None)
if entry is None:
    print("?")
    sys.exit(0)
args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
out, skip = [], False
for a in args:
    if skip:
        skip = False
        continue
    if a in ("-o", "-c"):
        skip = True
        continue
    if a == entry["file"]:
        continue
    out.append(a)
target = path
if header:
    target = tempfile.mkstemp(suffix=".cpp")[1]
    open(target, "w").write('#include "%s"\n' % header)
text = subprocess.run(out + ["-E", target], cwd=entry["directory"], check=True,
                      capture_output=True, text=True).stdout
if header:
    os.remove(target)
print(text.count("\n"))
EOF
}

base_times=()
new_times=()
loads=()
for ((r = 1; r <= rounds; r++)); do
  loads+=("$(load)")
  base_times+=("$(timed_build "$work/base" "$work/build-base")")
  echo "round $r: baseline ${base_times[-1]} s" >&2
  loads+=("$(load)")
  new_times+=("$(timed_build "$root" "$work/build-new")")
  echo "round $r: this tree ${new_times[-1]} s (load ${loads[-1]})" >&2
done
loads+=("$(load)")
# ROUNDS 0: the preprocessed sizes alone (a configured tree is enough for them).
if [ "$rounds" -eq 0 ]; then
  configure "$work/base" "$work/build-base"
  configure "$root" "$work/build-new"
fi

component="$(smallest_component "$root")"
base_component="$(smallest_component "$work/base")"
new_lines="$(preprocessed_lines "$root" "$component" "$work/build-new")"
base_same="?"
[ -f "$work/base/$component" ] && base_same="$(preprocessed_lines "$work/base" "$component" "$work/build-base")"
base_lines="$(preprocessed_lines "$work/base" "$base_component" "$work/build-base")"
new_same="?"
[ -f "$root/$base_component" ] && new_same="$(preprocessed_lines "$root" "$base_component" "$work/build-new")"
headers=()
for h in engine/Core/Component.h engine/Core/Asset.h engine/Core/Node.h engine/Core/Runtime.h; do
  headers+=("$h" "$(preprocessed_lines "$work/base" "$base_component" "$work/build-base" "$h")"
    "$(preprocessed_lines "$root" "$component" "$work/build-new" "$h")")
done

python3 - "$base_ref" "$base_sha" "$(git -C "$root" rev-parse --short HEAD)" "$cores_total" \
  "$cores" "$jobs" "$component" "$new_lines" "$base_same" "$base_component" "$base_lines" "$new_same" \
  "${#base_times[@]}" "${base_times[@]}" "${new_times[@]}" "${#loads[@]}" "${loads[@]}" \
  "${headers[@]}" <<'EOF'
import statistics, sys
a = sys.argv[1:]
ref, sha, head, total, cores, jobs, comp, new_l, base_same, base_comp, base_l, new_same, n = a[:13]
n = int(n)
base = [float(x) for x in a[13:13 + n]]
new = [float(x) for x in a[13 + n:13 + 2 * n]]
nl = int(a[13 + 2 * n])
loads = a[14 + 2 * n:14 + 2 * n + nl]
headers = a[14 + 2 * n + nl:]
print("## Build time\n")
if n == 0:
    print(f"Baseline `{ref}` ({sha[:7]}) against this tree ({head}); no build timed.\n")
else:
    mb, mn = statistics.median(base), statistics.median(new)
    print(f"The full Release build from scratch (`cmake --build -j {jobs}`, tests and "
          f"benchmarks included, compiler cache off), pinned to cores {cores} of {total}; "
          f"baseline `{ref}` ({sha[:7]}) and this tree ({head}) built in turn, {n} times "
          f"each.\n")
    print("| round | baseline (s) | this tree (s) |")
    print("|---|---|---|")
    for i in range(n):
        print(f"| {i + 1} | {base[i]:.1f} | {new[i]:.1f} |")
    print(f"| median | {mb:.1f} | {mn:.1f} |\n")
    print(f"This tree builds in {mn / mb * 100:.0f} % of the baseline's time "
          f"({(1 - mn / mb) * 100:.0f} % faster).\n")
    print("Load averages (1, 5, 15 min) before each build and after the last: "
          + "; ".join(loads) + ".\n")
print("Preprocessed lines (`-E`, the build's own flags) of the smallest component source:\n")
print("| source | baseline | this tree |")
print("|---|---|---|")
print(f"| `{comp}` | {base_same} | {new_l} |")
if base_comp != comp:
    print(f"| `{base_comp}` (the baseline's smallest) | {base_l} | {new_same} |")
for i in range(0, len(headers), 3):
    print(f"| `{headers[i]}` included alone | {headers[i + 1]} | {headers[i + 2]} |")
EOF
if [ "$rounds" -gt 0 ]; then
  echo
  python3 "$root/scripts/tools/perf/build_steps.py" "$work/build-base.ninja_log" "$work/build-new.ninja_log"
fi
