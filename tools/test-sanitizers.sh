#!/usr/bin/env bash
# Builds the program, the simulator, the picture tool and every test with
# AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan and runs
# the test suite there.
# Any finding ends the test that made it. Benchmarks and fuzz targets are not built.
set -euo pipefail
cd "$(dirname "$0")/.."
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
targets=(pelmora-tools pelmora-cli pelmora-sim pelmora-screenshots)
for test in tests/tst_*.cpp; do
  targets+=("$(basename "$test" .cpp)")
done
cmake --build build-asan --target "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j2 "$@"
