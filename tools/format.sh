#!/usr/bin/env bash
# Formats the C++ sources with clang-format and .clang-format.
# Usage: tools/format.sh [--check]   (--check: changes nothing, fails where a file would change)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
[ "${1:-}" != "--check" ] || mode=(--dry-run -Werror)
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format "${mode[@]}"
