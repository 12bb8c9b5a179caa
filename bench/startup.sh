#!/usr/bin/env bash
# Start-up cost of the release file, side by side in one run: the host's
# `SendMetadata`, `zones --help` and a usage error (`zones a b`) against a
# bare static C++ hello-world (the floor of any process), each with its peak
# memory, and the file's size. The binary is stripped as scripts/release
# ships it. Goals: within 1.5 times the floor for SendMetadata and help,
# under 6 MB peak memory, a file under 6 MB. QM_BENCH_BASELINE=/path/to/quillmere
# adds another binary (e.g. the build before a change) to every line.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build-bench}"
# An existing build folder (BUILD_DIR=build) is used as it is configured.
[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=OFF >/dev/null
cmake --build "$build" --target quillmere qm_bench_floor -j2 >/dev/null

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
bin="$home/quillmere"
strip --strip-all -o "$bin" "$build/quillmere"
floor="$build/bench/qm_bench_floor"
baseline="${QM_BENCH_BASELINE:-}"
if [ -n "$baseline" ]; then
  strip --strip-all -o "$home/baseline" "$baseline"
  baseline="$home/baseline"
fi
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

# name|arguments; the usage error exits with status 1.
cases=("metadata|SendMetadata" "zones-help|zones --help" "usage-error|zones a b")
runs=(-n floor "$floor")
for c in "${cases[@]}"; do
  runs+=(-n "${c%%|*}" "$bin ${c#*|}")
  [ -z "$baseline" ] || runs+=(-n "baseline-${c%%|*}" "$baseline ${c#*|}")
done
json="$home/hyperfine.json"
hyperfine --warmup 20 --runs 300 -N -i --export-json "$json" "${runs[@]}" >/dev/null

peak() { python3 bench/peak_rss.py "$@"; }
{
  echo "floor|$(peak "$floor")"
  for c in "${cases[@]}"; do
    # shellcheck disable=SC2086
    echo "${c%%|*}|$(peak "$bin" ${c#*|})"
    # shellcheck disable=SC2086
    [ -z "$baseline" ] || echo "baseline-${c%%|*}|$(peak "$baseline" ${c#*|})"
  done
} > "$home/peaks"

python3 - "$json" "$home/peaks" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
peaks = dict(line.strip().split("|") for line in open(sys.argv[2]))
floor = r["floor"]["mean"]
print(f"{'':22s} {'mean':>8s} {'x floor':>8s} {'peak MB':>8s}")
for name, x in r.items():
    goal = "  (goal <= 1.50, < 6 MB)" if name in ("metadata", "zones-help") else ""
    print(f"{name:22s} {x['mean']*1000:6.2f}ms {x['mean']/floor:8.2f} {float(peaks[name]):8.1f}{goal}")
PY
size() { stat -c %s "$1"; }
echo "file size: $(( $(size "$bin") / 1024 )) KiB stripped (goal < 6 MB), $(( $(size "$build/quillmere") / 1024 )) KiB as built"
[ -z "$baseline" ] || echo "baseline file size: $(( $(size "$baseline") / 1024 )) KiB stripped"
