#!/usr/bin/env bash
# The zone-file module on 100,000 records: the time to write them and to read
# the file back, and the peak memory after each (bench/zone_file.cpp).
#   bench/zone_file.sh [BUILD_DIR]   (measure an optimised build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" -j 2 --target qm_bench_zone_file >/dev/null
"$build/bench/qm_bench_zone_file"
