#!/usr/bin/env bash
# The build's commit record: the checkout's HEAD and its dirty flag, 40 zeros outside git, and the file
# left untouched when nothing changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t

record() {  # source folder -> the generated header's two lines
  cmake -DGIT="$(command -v git)" -DSOURCE_DIR="$1" -DOUTPUT="$work/out.hpp" -P "$root/cmake/LtBuildCommit.cmake"
  grep '^#define' "$work/out.hpp"
}
expect() {
  local got
  got=$(record "$1")
  [ "$got" = "$2" ] || { echo "FAIL for $1: got"; echo "$got"; echo "expected"; echo "$2"; exit 1; }
}

mkdir "$work/plain"
expect "$work/plain" $'#define LT_BUILD_COMMIT "0000000000000000000000000000000000000000"\n#define LT_BUILD_SOURCE_DIRTY false'

git init -q "$work/repo"
echo one >"$work/repo/file.txt"
git -C "$work/repo" add file.txt
git -C "$work/repo" commit -q -m one
head=$(git -C "$work/repo" rev-parse HEAD)
expect "$work/repo" "#define LT_BUILD_COMMIT \"$head\""$'\n#define LT_BUILD_SOURCE_DIRTY false'

# An untracked file leaves the source clean; a changed tracked file makes it dirty.
echo new >"$work/repo/untracked.txt"
expect "$work/repo" "#define LT_BUILD_COMMIT \"$head\""$'\n#define LT_BUILD_SOURCE_DIRTY false'
touch -d '2000-01-01' "$work/out.hpp"
record "$work/repo" >/dev/null
[ "$(stat -c %Y "$work/out.hpp")" = "$(date -d '2000-01-01' +%s)" ] || { echo "FAIL: unchanged record rewritten"; exit 1; }
echo two >"$work/repo/file.txt"
expect "$work/repo" "#define LT_BUILD_COMMIT \"$head\""$'\n#define LT_BUILD_SOURCE_DIRTY true'

# Without git the checkout cannot be read: zeros.
got=$(cmake -DGIT= -DSOURCE_DIR="$work/repo" -DOUTPUT="$work/out.hpp" -P "$root/cmake/LtBuildCommit.cmake" && grep -c 0000000000000000000000000000000000000000 "$work/out.hpp")
[ "$got" = 1 ] || { echo "FAIL: without git"; exit 1; }
echo ok
