#!/usr/bin/env bash
# Installs what is missing, builds Vestrum with its tests and benchmarks, and
# runs every test, all with AddressSanitizer and UndefinedBehaviorSanitizer.
#
# One build, run once: every test runs, under the sanitizers' checks on top
# of its own; a second, plain debug build running the same tests again
# doubled the time of a run. The program and the benchmarks are built in the
# same build, so that CI still sees them compile.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
jobs="$(nproc)"
# Line tables are all a failing test's trace needs; full debug information
# makes compiling and linking the hundred test programs much slower.
debuginfo=-DCMAKE_CXX_FLAGS_DEBUG=-g1
# Ninja (package ninja-build) has less to walk per step than make's makefile
# per target, and logs each step's time (build/asan/.ninja_log). Only a new
# build folder takes it; one set up before keeps its generator.
export CMAKE_GENERATOR=Ninja
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
# Twice as many tests as cores: many of them spend their time waiting (on
# the disk's flushes, on a module that does not answer), and none depends on
# the machine being idle (scripts/test-unter-last.sh shows it).
testjobs=$((jobs * 2))
# The libraries compiled in batches (VESTRUM_UNITY): a full build, as in CI,
# takes about a fifth less processor time.
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DVESTRUM_SANITIZE=ON -DVESTRUM_BUILD_BENCH=ON \
  -DVESTRUM_UNITY=ON "$debuginfo"
cmake --build build/asan -j"$jobs"
ctest --test-dir build/asan --output-on-failure -j"$testjobs"
