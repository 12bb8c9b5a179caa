#!/usr/bin/env bash
# The release goals side by side in one run: start-up against a bare C++
# hello-world, one request against curl, and the 1000-record page against
# curl, each with its peak memory. Not part of scripts/test.
#   bench/compare.sh                                  # this checkout
#   QM_BENCH_BASELINE=/tmp/old/quillmere bench/compare.sh   # and an older build
set -euo pipefail
cd "$(dirname "$0")/.."
echo "== start-up";     bench/startup.sh
echo "== one request";  bench/requests.sh
echo "== 1000 records"; bench/records.sh
