#!/usr/bin/env bash
# Configures and builds everything into ./build. PELMORA_WERROR=ON in the
# environment makes compiler warnings errors (tools/test.sh does so).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${PELMORA_WERROR:+-DPELMORA_WERROR="$PELMORA_WERROR"} >/dev/null
cmake --build build
