#!/usr/bin/env bash
# Runs the whole test suite as scripts/test.sh does (both builds, every test)
# while twice as many busy processes as the machine has cores load it, to
# show that no test depends on a time limit a busy machine can miss. The busy
# processes are stopped by their process ids when the run ends, however it
# ends. Not part of CI's run.
set -euo pipefail
cd "$(dirname "$0")/.."

last=()
stoppen() {
  if ((${#last[@]})); then
    kill "${last[@]}" 2>/dev/null || true
    wait "${last[@]}" 2>/dev/null || true
    last=()
  fi
}
trap stoppen EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

anzahl=$((2 * $(nproc)))
for ((i = 0; i < anzahl; i++)); do
  bash -c 'while :; do :; done' &
  last+=("$!")
done
echo "test-unter-last: ${anzahl} busy processes: ${last[*]}"

bash scripts/test.sh
