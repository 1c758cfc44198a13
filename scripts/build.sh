#!/usr/bin/env bash
# Configures and builds the Release tree in build/ with tests and benchmarks; arguments go to the
# build (--target ...). The tree is configured again only when it is new or was configured
# without tests, so a plain `cmake -S . -B build` tree is brought up to what ./test.sh needs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cache="$root/build/CMakeCache.txt"
if ! grep -qs '^KOLV_BUILD_TESTS:BOOL=ON$' "$cache" ||
    ! grep -qs '^KOLV_BUILD_BENCHMARKS:BOOL=ON$' "$cache"; then
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release \
        -DKOLV_BUILD_TESTS=ON -DKOLV_BUILD_BENCHMARKS=ON
fi
cmake --build "$root/build" "$@"
