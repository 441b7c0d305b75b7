#!/usr/bin/env bash
# Installs what is missing, builds Fryline and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target fryline -j"$(nproc)"
exec ./build/src/app/fryline "$@"
