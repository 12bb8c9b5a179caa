#!/usr/bin/env bash
# zone-export of a zone of 100,000 records (all seven types) against the local
# sandbox over HTTPS, to a file, next to the curl command-line tool fetching
# the same 100 pages of 1000 with the same trust inputs and token: one after
# another in one run with keep-alive, and with --parallel --parallel-max 4,
# the concurrency of the export. Also the peak memory of the export and the
# sandbox's own CPU time during each (its share of the wall time), and each
# client's own CPU time.
# Goals: at most 0.5 times curl one page after another, at most 1.0 times
# curl with four in flight, under 64 MB peak resident memory.
#   BUILD_DIR=build-rel bench/zone_export.sh   (an optimised build folder; RUNS=N runs each N times, default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/sandbox_session.sh

records=100000
preload_zone "$records"
out="$(mktemp -d)"
trap 'rm -rf "$out"; cleanup' EXIT
export_cmd=("$bin" zone-export bench-zone -i bench --file "$out/zone.db")
pages=()
for ((offset = 0; offset < records; offset += 1000)); do
  pages+=("$url/v1/instances/$guid/dnszones/bench-zone/resource_records?limit=1000&offset=$offset")
done
curl_cmd=(curl -s --cacert "$cert" --capath /etc/ssl/certs -H "Authorization: Bearer $token"
          -H "Accept: application/json" "${pages[@]}")
parallel_cmd=(curl -s --parallel --parallel-max 4 --cacert "$cert" --capath /etc/ssl/certs
              -H "Authorization: Bearer $token" -H "Accept: application/json" "${pages[@]}")

# The first run finds the instance and caches it; the file must be complete.
"${export_cmd[@]}" >/dev/null
lines="$(grep -c ' IN ' "$out/zone.db")"
[ "$lines" -eq "$records" ] || { echo "expected $records records in the file, got $lines" >&2; exit 1; }
got="$("${curl_cmd[@]}" | grep -o '"id":' | wc -l)"
[ "$got" -eq "$records" ] || { echo "expected $records records from curl, got $got" >&2; exit 1; }

runs="${RUNS:-10}"
# Runs a command `runs` times; prints its mean wall seconds, the sandbox's CPU
# seconds (all its threads) and the command's own CPU seconds (user + system)
# per run.
measure() {
  python3 - "$pid" "$runs" "$@" <<'PY'
import os, resource, subprocess, sys, time
pid, runs, cmd = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
hz = os.sysconf("SC_CLK_TCK")
def sandbox_cpu():
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / hz
def own_cpu():
    u = resource.getrusage(resource.RUSAGE_CHILDREN)
    return u.ru_utime + u.ru_stime
s0, c0, w0 = sandbox_cpu(), own_cpu(), time.monotonic()
for _ in range(runs):
    subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
w1, s1, c1 = time.monotonic(), sandbox_cpu(), own_cpu()
print((w1 - w0) / runs, (s1 - s0) / runs, (c1 - c0) / runs)
PY
}

json="$(mktemp)"
# hyperfine splits its commands as a shell would: quote every word.
printf -v curl_line '%q ' "${curl_cmd[@]}"
printf -v parallel_line '%q ' "${parallel_cmd[@]}"
printf -v export_line '%q ' "${export_cmd[@]}"
extra=()
if [ -n "$baseline" ]; then
  printf -v baseline_line '%q ' "$baseline" zone-export bench-zone -i bench --file "$out/baseline.db"
  extra=(-n baseline "$baseline_line")
fi
hyperfine --warmup 1 --runs "$runs" -N --export-json "$json" \
  -n curl "$curl_line" \
  -n curl-parallel "$parallel_line" \
  -n zone-export "$export_line" "${extra[@]}" >/dev/null
read -r curl_wall curl_server curl_own < <(measure "${curl_cmd[@]}")
read -r parallel_wall parallel_server parallel_own < <(measure "${parallel_cmd[@]}")
read -r export_wall export_server export_own < <(measure "${export_cmd[@]}")

python3 - "$json" "$(nproc)" "$curl_wall" "$curl_server" "$curl_own" "$parallel_wall" "$parallel_server" \
  "$parallel_own" "$export_wall" "$export_server" "$export_own" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
cores = int(sys.argv[2])
cw, cs, co, pw, ps, po, ew, es, eo = map(float, sys.argv[3:])
print(f"curl, 100 pages of 1000 on one connection  {r['curl']*1000:8.1f} ms")
print(f"curl --parallel-max 4                      {r['curl-parallel']*1000:8.1f} ms")
for name, label in (("zone-export", "zone-export to a file"), ("baseline", "baseline zone-export")):
    if name not in r:
        continue
    print(f"{label:42s} {r[name]*1000:8.1f} ms   {r[name]/r['curl']:.2f} x curl (goal <= 0.50)   "
          f"{r[name]/r['curl-parallel']:.2f} x curl --parallel (goal <= 1.00)")
print(f"sandbox CPU per curl run         {cs*1000:8.1f} ms  ({cs/cw:.0%} of its wall time)")
print(f"sandbox CPU per zone-export run  {es*1000:8.1f} ms  ({es/ew:.0%} of its wall time)")
# Client and sandbox share this machine's processors, so a run's wall time
# follows their CPU time together, spread over the cores (not exactly: some of
# the sandbox's work, such as closing connections, may follow the last answer).
print(f"CPU per run, client + sandbox, and that sum over {cores} cores:")
for label, own, server in (("curl, one connection", co, cs), ("curl --parallel-max 4", po, ps),
                           ("zone-export", eo, es)):
    print(f"  {label:24s} {own*1000:7.1f} + {server*1000:7.1f} ms   / {cores} = {(own + server) / cores * 1000:7.1f} ms")
PY
rm -f "$json"
echo "peak memory zone-export: $(python3 bench/peak_rss.py "${export_cmd[@]}") MB (goal < 64)"
echo "peak memory curl:        $(python3 bench/peak_rss.py "${curl_cmd[@]}") MB"
