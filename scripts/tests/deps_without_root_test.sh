#!/usr/bin/env bash
# deps.sh run by a user who is not root, on a machine without sudo, with packages missing: it must say
# which packages and how to install them, install nothing and fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

# A PATH of stand-ins only: no sudo on it, every package reported missing, apt-get leaves a mark if called.
cat >"$fake/dpkg-query" <<'SH'
#!/bin/sh
echo "unknown ok not-installed"
SH
cat >"$fake/id" <<'SH'
#!/bin/sh
echo 1000
SH
cat >"$fake/apt-get" <<SH
#!/bin/sh
touch "$fake/apt-get-ran"
SH
chmod +x "$fake/dpkg-query" "$fake/id" "$fake/apt-get"
ln -s "$(command -v grep)" "$fake/grep"

status=0
PATH="$fake" "$BASH" "$root/scripts/deps.sh" >"$fake/out" 2>"$fake/err" || status=$?

fail() { echo "FAIL: $*"; echo "--- stdout"; cat "$fake/out"; echo "--- stderr"; cat "$fake/err"; exit 1; }
[ "$status" -ne 0 ] || fail "exit status 0"
[ ! -e "$fake/apt-get-ran" ] || fail "apt-get ran"
grep -q "sudo: command not found" "$fake/err" && fail "sudo was called"
grep -qE "^deps: missing Debian packages: build-essential cmake .* xauth( .*)?$" "$fake/err" || fail "no package list"
grep -q "as root, run:" "$fake/err" || fail "no instruction"
grep -qE "^    apt-get update && apt-get install --no-install-recommends build-essential .* xauth( .*)?$" "$fake/err" ||
  fail "no install command"
echo "ok"
