#!/usr/bin/env bash
# What the session log costs on the receive path: console_ingest with the
# log off, raw and timestamped, in turns (the order rotates each round, so
# none always runs first on a warm or a busy machine), then the median of
# each and how far the log's are from the log off. One run on a shared
# machine varies by more than the cost looked for: the medians are the
# figures.
#
#   bench/log_cost.sh [ROUNDS (default 5)] [MiB per run (default 200)]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
mib=${2:-200}
ingest=build/bench/console_ingest
[ -x "$ingest" ] || { echo "build first: $ingest is missing" >&2; exit 2; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
modes=(off raw text)
for ((round = 0; round < rounds; ++round)); do
  for ((k = 0; k < 3; ++k)); do
    mode=${modes[(round + k) % 3]}
    args=(--mib "$mib")
    [ "$mode" = off ] || args+=(--log "$mode")
    out=$("$ingest" "${args[@]}" 2>/dev/null) || { echo "$out" >&2; echo "console_ingest ${args[*]} failed" >&2; exit 1; }
    # mode, MiB/s, CPU ms per MiB (whole run), of which the window's thread
    echo "$out" | awk -v m="$mode" '
      /^sustained rate:/ { rate = $3 }
      /^CPU per MiB, whole run:/ { cpu = $6; window = $10 + 0 }
      END { printf "%s %s %s %s\n", m, rate, cpu, window }' >>"$results"
    tail -n 1 "$results" | awk '{ printf "round %d  %-4s  %6.1f MiB/s  %6.2f ms CPU per MiB (window thread %.2f)\n", '"$round"' + 1, $1, $2, $3, $4 }'
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v m="$1" -v c="$2" '$1 == m { print $c }' "$results" | median; }
offRate=$(column off 2)
offCpu=$(column off 3)
echo
echo "medians over $rounds rounds of $mib MiB:"
status=0
for mode in off raw text; do
  rate=$(column "$mode" 2)
  cpu=$(column "$mode" 3)
  window=$(column "$mode" 4)
  if [ "$mode" = off ]; then
    printf "  log %-4s  %6.1f MiB/s  %6.2f ms CPU per MiB (window thread %.2f)\n" "$mode" "$rate" "$cpu" "$window"
    continue
  fi
  verdict=$(awk -v r="$rate" -v c="$cpu" -v r0="$offRate" -v c0="$offCpu" 'BEGIN {
    printf "%+.1f%% MiB/s, %+.1f%% CPU per MiB: %s", 100 * (r / r0 - 1), 100 * (c / c0 - 1),
      (r >= 0.9 * r0 && c <= 1.1 * c0) ? "within 10% (met)" : "MISSED" }')
  printf "  log %-4s  %6.1f MiB/s  %6.2f ms CPU per MiB (window thread %.2f)  %s\n" "$mode" "$rate" "$cpu" "$window" "$verdict"
  case $verdict in *MISSED) status=1 ;; esac
done
exit $status
