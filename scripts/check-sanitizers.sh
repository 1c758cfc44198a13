#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ (the
# "asan" preset) and runs every test there. The first report stops the test that made it, so a
# test fails on any memory error, leak or undefined behaviour. Arguments go to ctest (-R ...).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
"$root/scripts/install-deps.sh" --tests
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake --preset asan
cmake --build --preset asan
# The preset's test settings carry ASAN_OPTIONS, UBSAN_OPTIONS and the offscreen platform.
ctest --preset asan -j "$(nproc)" "$@"
