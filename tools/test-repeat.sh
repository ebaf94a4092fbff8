#!/usr/bin/env bash
# Builds as tools/test.sh does, then runs every test N times, each run with
# one test per core beside one busy loop per core, as on a loaded machine.
# Stops at the first run that fails and shows its output. Ends with each
# test's runs and failures.
# Usage: tools/test-repeat.sh N
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:?usage: tools/test-repeat.sh N}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "N must be a whole number above 0" >&2; exit 2; }
tools/setup.sh
PELMORA_WERROR=ON tools/build.sh
export QT_QPA_PLATFORM=offscreen

cores=$(nproc)
logs=$(mktemp -d)
load=()
stopLoad() {
  [ "${#load[@]}" -eq 0 ] || kill "${load[@]}" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$logs"
}
trap stopLoad EXIT
trap 'exit 130' INT TERM
for _ in $(seq "$cores"); do
  (while :; do :; done) &
  load+=($!)
done

# Each test's runs and failures over the runs so far, from ctest's result lines.
table() {
  cat "$logs"/run-*.log | awk '
    / Test +#[0-9]+: / {
      for (i = 1; i <= NF; ++i) if ($i ~ /^#[0-9]+:$/) name = $(i + 1)
      runs[name]++
      if ($0 !~ / Passed /) failed[name]++
    }
    END {
      printf "%-28s %5s %9s\n", "test", "runs", "failures"
      for (name in runs) printf "%-28s %5d %9d\n", name, runs[name], failed[name]
    }' | { read -r header; echo "$header"; sort; }
}

status=0
for run in $(seq "$runs"); do
  start=$SECONDS
  if ctest --test-dir build -j"$cores" --output-on-failure >"$logs/run-$run.log" 2>&1; then
    echo "run $run of $runs: passed in $((SECONDS - start)) s"
  else
    status=1
    echo "run $run of $runs: FAILED in $((SECONDS - start)) s"
    cat "$logs/run-$run.log"
    break
  fi
done
table
exit "$status"
