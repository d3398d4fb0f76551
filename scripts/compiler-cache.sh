# Sourced by the build scripts: puts Debian's ccache in front of the compiler, with its cache
# outside the clone, one folder per compiler and version (a new compiler starts empty beside
# the old one). ccache hashes every flag, the compiler binary and every header a file read,
# so a changed flag or package version gives a miss, never a stale object.
# use_compiler_cache COMPILER  sets cache_args to the cmake arguments (none without ccache).
use_compiler_cache() {
  cache_args=()
  command -v ccache >/dev/null || return 0
  # A launcher the caller chose, and its cache, are kept as they are.
  if [ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then return 0; fi
  if [ -z "${CCACHE_DIR:-}" ]; then
    local compiler version
    compiler="$(readlink -f "$(command -v "$1")")"
    version="$("$compiler" -dumpfullversion 2>/dev/null || "$compiler" -dumpversion)"
    export CCACHE_DIR="${SCRAPDASH_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/scrapdash}/ccache/$(basename "$compiler")-$version"
  fi
  mkdir -p "$CCACHE_DIR"
  # Paths inside the clone are hashed relative to it, so another clone of the same commit
  # hits; the compiler is checked by its content, not by its time stamp.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}" CCACHE_COMPILERCHECK=content
  cache_args=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
}
