#!/usr/bin/env bash
# Builds the libFuzzer target of the decoding core with clang and runs it.
# Usage: tools/fuzz.sh [seconds [runs]]   (default 60 s, no run limit;
#        seconds 0: until the runs are done, e.g. tools/fuzz.sh 0 10000000)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
runs="${2:--1}"
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq clang libclang-rt-14-dev >/dev/null
fi
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz
# New inputs go to build-fuzz/corpus; the stored seeds in fuzz/corpus stay as they are.
mkdir -p build-fuzz/corpus build-fuzz/artifacts
exec build-fuzz/fuzz_core -max_total_time="$seconds" -runs="$runs" -max_len=2048 -dict=fuzz/core.dict \
  -artifact_prefix=build-fuzz/artifacts/ -print_final_stats=1 build-fuzz/corpus fuzz/corpus
