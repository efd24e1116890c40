#!/usr/bin/env bash
# Installs what is missing, builds Vestrum and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Without a graphical session the program cannot open its window; say so
# before spending a minute on the build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Vestrum braucht eine grafische Sitzung (DISPLAY ist nicht gesetzt); ohne Bildschirm: xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
bash scripts/packages.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVESTRUM_BUILD_TESTS=OFF -DVESTRUM_BUILD_BENCH=OFF
cmake --build build/release -j"$(nproc)"
exec ./build/release/bin/Vestrum "$@"
