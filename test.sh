#!/usr/bin/env bash
# Installs what is missing, builds with the tests and the benchmarks, and runs every test through
# ctest on the offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/install-deps.sh" --tests
"$root/scripts/build.sh" --tests
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
