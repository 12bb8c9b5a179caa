#!/usr/bin/env bash
# One release file against another (e.g. the one before a change), side by
# side: file size, and the instructions (callgrind, steady on a loaded
# machine) and wall time (hyperfine, one run for both files) of start-up
# (`SendMetadata`) and of the one-request command (`zones`) against the
# sandbox, by address and by host name (the name look-up's share).
#
#   QM_BENCH_BASELINE=/tmp/old/quillmere-linux-amd64 bench/release_files.sh [dist/quillmere-linux-amd64]
set -euo pipefail
cd "$(dirname "$0")/.."
new="$(realpath "${1:-dist/quillmere-linux-amd64}")"
[ -n "${QM_BENCH_BASELINE:-}" ] || { echo "QM_BENCH_BASELINE names the file to compare with" >&2; exit 2; }
source bench/sandbox_session.sh
"$tc" dns instance-create bench standard-dns >/dev/null
"$tc" dns instance-target bench >/dev/null
"$tc" dns zone-create bench.example >/dev/null
read -r url cert < <(python3 - "$QM_SANDBOX_HOME" <<'PY'
import json, os, sys
info = json.load(open(os.path.join(sys.argv[1], "server", "server.json")))
print(info["url"], info["certificate"])
PY
)
export TARVELCLOUD_CONFIG_HOME="$QM_SANDBOX_HOME" TARVELCLOUD_CLI=tarvelcloud SSL_CERT_FILE="$cert"
by_address="$url"
by_name="https://localhost:${url##*:}"
# run ENDPOINT ARGS...: the command line that runs with every service at ENDPOINT.
run() {
  local e="$1"
  shift
  echo "env PELNAR_API_ENDPOINT=$e PELNAR_RC_ENDPOINT=$e PELNAR_VPC_ENDPOINT=$e IAM_ENDPOINT=$e $*"
}
instructions() {
  local e="$1"
  shift
  env PELNAR_API_ENDPOINT="$e" PELNAR_RC_ENDPOINT="$e" PELNAR_VPC_ENDPOINT="$e" IAM_ENDPOINT="$e" \
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : *\([0-9]*\).*/\1/p'
}

printf '%-34s %14s %14s %7s\n' "" "baseline" "this" "ratio"
row() { printf '%-34s %14s %14s %7.3f\n' "$1" "$2" "$3" "$(python3 -c "print($3 / $2)")"; }
row "file size (bytes)" "$(stat -c %s "$baseline")" "$(stat -c %s "$new")"
names=("metadata" "zones by address" "zones by host name")
endpoints=("$by_address" "$by_address" "$by_name")
commands=(SendMetadata zones zones)
for i in 0 1 2; do
  row "${names[i]} (instructions)" "$(instructions "${endpoints[i]}" "$baseline" "${commands[i]}")" \
    "$(instructions "${endpoints[i]}" "$new" "${commands[i]}")"
done

json="$(mktemp)"
hyperfine --warmup 10 --runs "${QM_BENCH_RUNS:-100}" -N --export-json "$json" \
  -n baseline-metadata "$baseline SendMetadata" -n metadata "$new SendMetadata" \
  -n baseline-zones-address "$(run "$by_address" "$baseline" zones)" -n zones-address "$(run "$by_address" "$new" zones)" \
  -n baseline-zones-name "$(run "$by_name" "$baseline" zones)" -n zones-name "$(run "$by_name" "$new" zones)" >/dev/null
python3 - "$json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
for name, key in (("metadata (ms)", "metadata"), ("zones by address (ms)", "zones-address"),
                  ("zones by host name (ms)", "zones-name")):
    old, new = r["baseline-" + key] * 1000, r[key] * 1000
    print(f"{name:34s} {old:14.2f} {new:14.2f} {new / old:7.3f}")
PY
rm -f "$json"
