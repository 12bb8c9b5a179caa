#!/usr/bin/env bash
# Start-up cost: `quillmere SendMetadata` and `quillmere --help` against a
# bare C++ hello-world (the floor of any process). Goal: within 1.5 times the
# floor and under 10 MB peak memory. QM_BENCH_BASELINE=/path/to/quillmere
# adds another binary's SendMetadata to the comparison.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/bench}"
# An existing build folder (BUILD_DIR=build) is used as it is configured.
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=OFF >/dev/null
cmake --build "$build" --target quillmere qm_bench_floor -j2 >/dev/null

bin="$build/quillmere"
floor="$build/bench/qm_bench_floor"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export TARVELCLOUD_CONFIG_HOME="$home"
# A logged-in host configuration with a token valid for years, so help runs
# the whole start-up and never needs the network.
python3 - "$home/config.json" <<'PY'
import base64, json, sys
def part(obj):
    return base64.urlsafe_b64encode(json.dumps(obj).encode()).decode().rstrip("=")
token = part({"alg": "none", "typ": "JWT"}) + "." + part({"exp": 4102444800, "iat": 0}) + ".x"
json.dump({"IAMToken": "Bearer " + token, "IAMRefreshToken": "r", "APIEndpoint": "https://cloud.example",
           "SDKVersion": "0.5.0"}, open(sys.argv[1], "w"))
PY

baseline="${QM_BENCH_BASELINE:-}"
extra=()
[ -n "$baseline" ] && extra=(-n baseline-metadata "$baseline SendMetadata")
json="$(mktemp)"
hyperfine --warmup 20 --runs 200 -N --export-json "$json" \
  -n floor "$floor" \
  -n metadata "$bin SendMetadata" \
  -n help "$bin --help" "${extra[@]}" >/dev/null

python3 - "$json" <<'PY'
import json, sys
results = {r["command"]: r["mean"] for r in json.load(open(sys.argv[1]))["results"]}
floor = results["floor"]
print(f"floor      {floor*1000:7.2f} ms")
for name in ("metadata", "help", "baseline-metadata"):
    if name in results:
        print(f"{name:18s} {results[name]*1000:7.2f} ms   {results[name]/floor:5.2f} x floor (goal <= 1.50)")
PY
rm -f "$json"
for cmd in "SendMetadata" "--help"; do
  echo "peak memory $cmd: $(python3 bench/peak_rss.py "$bin" $cmd) MB (goal < 10)"
done
echo "peak memory floor: $(python3 bench/peak_rss.py "$floor") MB"
[ -z "$baseline" ] || echo "peak memory baseline SendMetadata: $(python3 bench/peak_rss.py "$baseline" SendMetadata) MB"
