#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need; only those missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang
  nlohmann-json3-dev libfmt-dev libexpected-dev
  libgtest-dev libgmock-dev libbenchmark-dev librlottie-dev
  libsdl2-dev libepoxy-dev libegl-dev libegl1-mesa-dev libgl-dev libgl1-mesa-dri libgbm-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev libavfilter-dev ffmpeg
  libpng-dev libjpeg-dev libwebp-dev libgif-dev libtiff-dev libopenexr-dev
  libfreetype-dev libharfbuzz-dev libfribidi-dev libicu-dev libfontconfig-dev
  libpolyclipping-dev libcurl4-openssl-dev libsodium-dev libzip-dev zlib1g-dev libtomlplusplus-dev
  fonts-inter fonts-jetbrains-mono fonts-dejavu-core fonts-liberation
  xvfb xauth lua5.4
  nodejs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#packages[@]} packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    {
      echo "deps: missing Debian packages: ${missing[*]}"
      echo "deps: installing them needs root, and sudo is not available; as root, run:"
      echo "    apt-get update && apt-get install --no-install-recommends ${missing[*]}"
      echo "deps: or run this script again as root"
    } >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
