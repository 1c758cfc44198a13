#!/usr/bin/env bash
# Builds the libFuzzer target fuzz/open_document_fuzz with clang in build-fuzz/ and runs it for
# the given number of seconds (60 by default) on inputs up to 4 KB, starting from the seed corpus
# fuzz/corpus with the dictionary fuzz/kv5.dict. New inputs go to build-fuzz/corpus; a crash is
# written to build-fuzz/ as crash-*: keep it in tests/data/fuzz/ as a regression case.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    # clang and the compiler-rt libraries with libFuzzer, from Debian.
    $sudo apt-get install -y clang "$(apt-cache depends clang | sed -n 's/.*Depends: \(clang-[0-9]*\)$/\1/p' | head -n1 | sed 's/clang-/libclang-rt-/;s/$/-dev/')" || $sudo apt-get install -y clang
fi
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER=clang -DKOLV_FUZZ=ON >/dev/null
cmake --build build-fuzz --target open_document_fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
mkdir -p build-fuzz/corpus
cd build-fuzz
# Every length up to 4 KB from the start (-len_control=0), not only the seeds' lengths. The CPU
# time at the end gives the executions per second the target itself manages on a shared machine.
TIMEFORMAT="CPU time: %U s user, %S s system, %R s elapsed"
time UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ./bin/open_document_fuzz corpus \
    "$root/fuzz/corpus" -dict="$root/fuzz/kv5.dict" -max_len=4096 -len_control=0 \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1
