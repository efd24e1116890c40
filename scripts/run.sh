#!/usr/bin/env bash
# Installs what is missing, builds Vestrum and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVESTRUM_BUILD_TESTS=OFF -DVESTRUM_BUILD_BENCH=OFF
cmake --build build/release -j"$(nproc)"
exec ./build/release/bin/Vestrum "$@"
