#!/usr/bin/env bash
# Installs the Debian packages Fryline builds and runs with, only those that are missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  libstb-dev zlib1g-dev libsqlite3-dev nlohmann-json3-dev libglm-dev librecast-dev
  libfontconfig-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3 python3-matplotlib
)
# The fuzz targets need clang and its libFuzzer runtime, only when asked for (FRYLINE_FUZZ=1).
if [ "${FRYLINE_FUZZ:-0}" = "1" ]; then
  PACKAGES+=(clang libclang-rt-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all packages present"
  exit 0
fi

echo "deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
