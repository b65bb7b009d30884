#!/usr/bin/env bash
# Sanitizer build of every library and program, then every test through ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/deps.sh

export CCACHE_BASEDIR="$root"
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
# Objects from another checkout serve this one: the build folder is not part of the cache key.
export CCACHE_NOHASHDIR=true

build=${LT_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DLT_SANITIZE=ON -DLT_TESTS=ON >/dev/null
cmake --build "$build" --parallel "${LT_JOBS:-$(nproc)}"

# Tests that need a display get a private X server; GPU tests use the surfaceless EGL device.
xvfb_pid=""
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display_number=$((90 + RANDOM % 100))
  Xvfb ":$display_number" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$display_number"
fi
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT

# The official MCP SDK (a pinned release, so a new one cannot change a passing run) is the real client of the
# agent server's tests; without node or the registry that test skips.
sdk_dir="$(cd "$build" && pwd)/mcp-client"
if command -v npm >/dev/null && [ ! -f "$sdk_dir/node_modules/@modelcontextprotocol/sdk/package.json" ]; then
  mkdir -p "$sdk_dir"
  (cd "$sdk_dir" && npm install --no-audit --no-fund --silent @modelcontextprotocol/sdk@1.32.2 >/dev/null 2>&1) ||
    echo "the MCP SDK could not be installed; its client test is skipped" >&2
fi
export LT_MCP_SDK_DIR="$sdk_dir"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LIBGL_ALWAYS_SOFTWARE=1
ctest --test-dir "$build" --output-on-failure --parallel "${LT_JOBS:-$(nproc)}" --timeout 300

# CI also compiles the optimised build that scripts/run.sh starts, so its warnings cannot rot unseen.
if [ "${CI:-}" = "true" ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLT_TESTS=OFF >/dev/null
  cmake --build build/release --parallel "${LT_JOBS:-$(nproc)}"
fi
