#!/usr/bin/env bash
# resource-record-search over a zone of 100,000 records (all seven types)
# against the local sandbox over HTTPS, side by side with zone-export of the
# same zone to a file: both read every page, several at once. Two searches:
# one that finds a few records (a name pattern) and one that finds most of
# them (a content filter, printed as JSON). Also the peak memory of each.
# Goals: the search takes at most the time zone-export takes; under 64 MB
# peak resident memory.
# The machine may be shared: other work on it shows in the times, so
# compare the commands of one run with each other rather than across runs.
#   BUILD_DIR=build bench/record_search.sh   (RUNS=N runs each N times, default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/sandbox_session.sh

records=100000
preload_zone "$records"
out="$(mktemp -d)"
trap 'rm -rf "$out"; cleanup' EXIT
export_cmd=("$bin" zone-export bench-zone -i bench --file "$out/zone.db")
few_cmd=("$bin" resource-record-search bench-zone -i bench --name 'n0999*')
many_cmd=("$bin" resource-record-search bench-zone -i bench --data example.net --output json)

# The first runs find the instance and cache it, and check what each finds.
"${export_cmd[@]}" >/dev/null
few="$("${few_cmd[@]}" | grep -c '\.bench\.example ' || true)"
[ "$few" -eq 100 ] || { echo "expected 100 records named n0999*, got $few" >&2; exit 1; }
many="$("${many_cmd[@]}" | python3 -c 'import json, sys; print(len(json.load(sys.stdin)))')"
[ "$many" -eq 57142 ] || { echo "expected 57142 records holding example.net, got $many" >&2; exit 1; }

runs="${RUNS:-10}"
json="$(mktemp)"
printf -v export_line '%q ' "${export_cmd[@]}"
printf -v few_line '%q ' "${few_cmd[@]}"
printf -v many_line '%q ' "${many_cmd[@]}"
hyperfine --warmup 1 --runs "$runs" -N --export-json "$json" \
  -n zone-export "$export_line" -n search-few "$few_line" -n search-many "$many_line" >/dev/null

python3 - "$json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
e = r["zone-export"]
print(f"zone-export to a file                        {e*1000:8.1f} ms")
print(f"search --name 'n0999*' (100 found)           {r['search-few']*1000:8.1f} ms   {r['search-few']/e:.2f} x zone-export (goal <= 1.00)")
print(f"search --data example.net --output json      {r['search-many']*1000:8.1f} ms   {r['search-many']/e:.2f} x zone-export (goal <= 1.00)")
PY
rm -f "$json"
echo "peak memory zone-export:  $(python3 bench/peak_rss.py "${export_cmd[@]}") MB"
echo "peak memory search few:   $(python3 bench/peak_rss.py "${few_cmd[@]}") MB (goal < 64)"
echo "peak memory search many:  $(python3 bench/peak_rss.py "${many_cmd[@]}") MB (goal < 64)"
