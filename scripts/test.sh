#!/usr/bin/env bash
# Installs what is missing, builds Vestrum with its tests and runs them all:
# once as a normal debug build, once with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
jobs="$(nproc)"
# Line tables are all a failing test's trace needs; full debug information
# makes compiling and linking the hundred test programs much slower.
debuginfo=-DCMAKE_CXX_FLAGS_DEBUG=-g1
export QT_QPA_PLATFORM=offscreen
# Twice as many tests as cores: many of them spend their time waiting (on
# the disk's flushes, on a module that does not answer), and none depends on
# the machine being idle (scripts/test-unter-last.sh shows it).
testjobs=$((jobs * 2))
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug "$debuginfo"
cmake --build build/debug -j"$jobs"
ctest --test-dir build/debug --output-on-failure -j"$testjobs"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DVESTRUM_SANITIZE=ON -DVESTRUM_BUILD_BENCH=OFF "$debuginfo"
cmake --build build/asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j"$testjobs"
