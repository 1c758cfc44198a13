#!/usr/bin/env bash
# Configures and builds the Release tree in build/; the other arguments go to the build
# (--target ...).
#   scripts/build.sh [--tests] [BUILD ARGUMENTS...]
# With --tests (./test.sh) the tree has the tests and the benchmarks, which need GoogleTest and
# Google Benchmark; without it (./run.sh) it has neither, and builds with what
# `scripts/install-deps.sh` installs. The tree is configured only when it is new or was
# configured otherwise; a tree of another build type, or with the sanitizers, is configured again
# as a plain Release tree, and the script says so.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tests=OFF
if [ "${1:-}" = "--tests" ]; then
    tests=ON
    shift
fi
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
build="$root/build"
cache="$build/CMakeCache.txt"

# A cached value, with CMake's true and false spellings read as ON and OFF.
cached() {
    local value
    value="$(sed -n "s/^$1:[A-Z]*=//p" "$cache")"
    case "${value^^}" in
        ON | TRUE | YES | Y | 1) echo ON ;;
        OFF | FALSE | NO | N | 0 | "") echo OFF ;;
        *) echo "$value" ;;
    esac
}

configure=no
if [ ! -f "$cache" ]; then
    configure=yes
else
    type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$cache")"
    sanitize="$(cached KOLV_SANITIZE)"
    if [ "$type" != Release ] || [ "$sanitize" != OFF ]; then
        what="${type:-no build type}"
        [ "$sanitize" = OFF ] || what="$what with the sanitizers"
        echo "build/ was configured as $what; configuring it again as Release." >&2
        configure=yes
    elif [ "$(cached KOLV_BUILD_TESTS)" != "$tests" ] ||
        [ "$(cached KOLV_BUILD_BENCHMARKS)" != "$tests" ]; then
        configure=yes
    fi
fi
if [ "$configure" = yes ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKOLV_SANITIZE=OFF \
        -DKOLV_BUILD_TESTS="$tests" -DKOLV_BUILD_BENCHMARKS="$tests"
fi
cmake --build "$build" "$@"
