#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (unit, window and Xvfb smoke tests), then
# builds and runs them all again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)")

# Any memory error, leak or undefined behaviour fails the test that meets it. Benchmarks are left
# out: they measure nothing under a sanitizer.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVENDRAL_SANITIZE=ON \
      -DVENDRAL_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$(nproc)"
(cd build-sanitize && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$(nproc)")
