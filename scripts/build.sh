#!/usr/bin/env bash
# Installs missing packages, configures and builds Zorvo with Ninja.
#   scripts/build.sh [-DOPTION=VALUE ...] [TARGET ...]
# -D arguments go to CMake, the others are targets (default: everything).
# Build folder: $ZORVO_BUILD_DIR, else build/ in the repository.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZORVO_BUILD_DIR:-$root/build}"

bash "$root/scripts/setup.sh"

# Clones in other folders (CI's) share the compiler cache: paths are hashed
# relative to the repository.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
# Test binaries use a precompiled header: let the cache keep those compiles.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

options=()
targets=()
for arg in "$@"; do
  case "$arg" in
    -D*) options+=("$arg") ;;
    *) targets+=("$arg") ;;
  esac
done

cmake -S "$root" -B "$build" -G Ninja ${options[@]+"${options[@]}"}
if ((${#targets[@]})); then
  cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"
else
  cmake --build "$build" --parallel "$(nproc)"
fi
