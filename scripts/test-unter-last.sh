#!/usr/bin/env bash
# Runs tests while busy processes load every core, to show that no test
# depends on a time limit a busy machine can miss. Not part of CI's run.
#
#   bash scripts/test-unter-last.sh
#     the whole suite as scripts/test.sh runs it (the sanitizer build,
#     every test), with twice as many busy processes as the machine has
#     cores;
#   bash scripts/test-unter-last.sh [--asan] TEST... [ROUNDS]
#     the named test programs (e.g. test_app_portverlust; a program that
#     ctest runs in parts runs with all its parts), four copies side by side,
#     each running every named program ROUNDS times (10 when not given),
#     with as many busy processes as the machine has cores. The debug build
#     (build/debug) by default, the sanitizer build (build/asan, as
#     scripts/test.sh sets it up) with --asan; a build not set up yet is set
#     up, the named programs are built first. A new or changed test is run
#     this way before it lands.
#
# The busy processes are stopped by their process ids when the run ends,
# however it ends.
set -euo pipefail
cd "$(dirname "$0")/.."

last=()
laeufe=()
stoppen() {
  if ((${#laeufe[@]})); then
    kill "${laeufe[@]}" 2>/dev/null || true
    wait "${laeufe[@]}" 2>/dev/null || true
    laeufe=()
  fi
  if ((${#last[@]})); then
    kill "${last[@]}" 2>/dev/null || true
    wait "${last[@]}" 2>/dev/null || true
    last=()
  fi
}
trap stoppen EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

belasten() {
  local anzahl=$1
  for ((i = 0; i < anzahl; i++)); do
    bash -c 'while :; do :; done' &
    last+=("$!")
  done
  echo "test-unter-last: ${anzahl} busy processes: ${last[*]}"
}

if (($# == 0)); then
  belasten $((2 * $(nproc)))
  bash scripts/test.sh
  exit
fi

bau=build/debug
einrichten=()
if [[ $1 == --asan ]]; then
  bau=build/asan
  einrichten=(-DVESTRUM_SANITIZE=ON)
  shift
  export ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1
fi
runden=10
if (($# > 1)) && [[ ${!#} =~ ^[0-9]+$ ]]; then
  runden=${!#}
  set -- "${@:1:$#-1}"
fi
kopien=4
namen=("$@")
for n in "${namen[@]}"; do
  if [[ ! $n =~ ^[A-Za-z0-9_]+$ ]]; then
    echo "test-unter-last: \"$n\" is no test program name" >&2
    exit 2
  fi
done
if ((runden < 1)); then
  echo "test-unter-last: the number of rounds must be at least 1" >&2
  exit 2
fi
if [[ ! -f $bau/CMakeCache.txt ]]; then
  CMAKE_GENERATOR=Ninja cmake -S . -B "$bau" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    "${einrichten[@]}"
fi

cmake --build "$bau" -j"$(nproc)" --target "${namen[@]}"
# A program that ctest runs in parts is listed as NAME_1, NAME_2, ...
muster="^($(IFS='|'; echo "${namen[*]}"))(_[0-9]+)?\$"
for n in "${namen[@]}"; do
  liste=$(ctest --test-dir "$bau" -N -R "^${n}(_[0-9]+)?\$")
  if [[ ! $liste =~ "Total Tests: "[1-9] ]]; then
    echo "test-unter-last: ctest knows no test $n in $bau" >&2
    exit 2
  fi
done

# Each copy runs from a folder of its own, so that the copies' ctest logs
# stay apart; the tests themselves run in the build as always.
ordner=$(mktemp -d "${TMPDIR:-/tmp}/test-unter-last.XXXXXX")
bauPfad=$(cd "$bau" && pwd)
belasten "$(nproc)"
for ((k = 1; k <= kopien; k++)); do
  mkdir -p "$ordner/$k"
  echo "subdirs(\"$bauPfad\")" >"$ordner/$k/CTestTestfile.cmake"
  ctest --test-dir "$ordner/$k" -R "$muster" --repeat until-fail:"$runden" --output-on-failure \
    >"$ordner/$k/ausgabe.log" 2>&1 &
  laeufe+=("$!")
done
echo "test-unter-last: ${kopien} copies of ${namen[*]}, ${runden} rounds each, in $bau"

fehler=0
for ((k = 1; k <= kopien; k++)); do
  if wait "${laeufe[k - 1]}"; then
    echo "copy $k: passed"
  else
    fehler=1
    echo "copy $k: FAILED"
    cat "$ordner/$k/ausgabe.log"
  fi
done
laeufe=()
stoppen
if ((fehler)); then
  echo "test-unter-last: failed; the copies' logs are in $ordner" >&2
  exit 1
fi
rm -rf "$ordner"
echo "test-unter-last: all ${kopien} copies passed ${runden} rounds"
