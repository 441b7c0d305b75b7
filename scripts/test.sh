#!/usr/bin/env bash
# Installs what is missing, builds Fryline with its tests and runs every test.
# FRYLINE_SANITIZE=1 builds and tests with address and undefined-behaviour sanitizers in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
dir=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRYLINE_WERROR=ON)
if [ "${FRYLINE_SANITIZE:-0}" = "1" ]; then
  dir=build-asan
  opts=(-DCMAKE_BUILD_TYPE=Debug -DFRYLINE_WERROR=ON -DFRYLINE_SANITIZE=ON)
fi
cmake -S . -B "$dir" "${opts[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
cd "$dir"
ctest --output-on-failure -j"$(nproc)" --timeout 600
