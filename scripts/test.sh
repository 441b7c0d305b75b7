#!/usr/bin/env bash
# Installs what is missing, builds Fryline with its tests and runs every test.
# FRYLINE_SANITIZE=1 builds and tests with address and undefined-behaviour sanitizers in build-asan/.
# FRYLINE_FUZZ=1 builds only the libFuzzer targets with clang in build-fuzz/ and runs each a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
dir=build
opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRYLINE_WERROR=ON)
if [ "${FRYLINE_SANITIZE:-0}" = "1" ]; then
  dir=build-asan
  opts=(-DCMAKE_BUILD_TYPE=Debug -DFRYLINE_WERROR=ON -DFRYLINE_SANITIZE=ON)
fi
target=()
if [ "${FRYLINE_FUZZ:-0}" = "1" ]; then
  dir=build-fuzz
  opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRYLINE_WERROR=ON -DFRYLINE_FUZZ=ON -DFRYLINE_TESTS=OFF
        -DFRYLINE_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
  target=(--target fuzz)
fi
cmake -S . -B "$dir" "${opts[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)" "${target[@]}"
cd "$dir"
ctest --output-on-failure -j"$(nproc)" --timeout 600
