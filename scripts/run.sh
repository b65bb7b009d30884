#!/usr/bin/env bash
# Release build, then the editor with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
caller=$(pwd)
cd "$root"

bash scripts/deps.sh >&2
export CCACHE_BASEDIR="$root"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLT_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "${LT_JOBS:-$(nproc)}" >&2
export LUMATROPE_RESOURCE_ROOT=${LUMATROPE_RESOURCE_ROOT:-$root}
# Paths in the arguments are the caller's.
cd "$caller"
exec "$root/$build/app/lumatrope-host" "$@"
