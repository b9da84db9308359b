#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the address and undefined-behaviour
# sanitizers into build/fuzz/bin (see fuzz/README.md).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build/fuzz}"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTNR_BUILD_FUZZ=ON -DTNR_BUILD_TESTS=OFF -DTNR_BUILD_BENCH=OFF
cmake --build "$build" --target tnr_fuzz -j "${FUZZ_JOBS:-4}"
