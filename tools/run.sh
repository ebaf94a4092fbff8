#!/usr/bin/env bash
# Sets up the machine, builds, starts a simulated Pelmora and then the
# program; the simulator stops when the program ends. Extra arguments go to
# the simulator (see: build/tools/pelmora-sim --help).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${SKIP_SETUP:-}" ] || tools/setup.sh
tools/build.sh

out=$(mktemp)
build/tools/pelmora-sim --logout-after 300 "$@" >"$out" &
sim=$!
trap 'kill $sim 2>/dev/null; wait $sim 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 50); do [ "$(wc -l <"$out")" -ge 2 ] && break; sleep 0.1; done
port=$(sed -n 1p "$out")
code=$(sed -n 2p "$out" | sed 's/^code: //')
echo "Simulated Pelmora on $port (already chosen in the port entry)."
echo "Click \"OPEN/CLOSE COM port\", then enter the code $code when asked."
build/pelmora-tools
