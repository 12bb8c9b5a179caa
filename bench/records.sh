#!/usr/bin/env bash
# Listing one page of 1000 resource records against the local sandbox over
# HTTPS: `resource-records ZONE --per-page 1000` as a table and as JSON, next
# to the curl command-line tool fetching the same page with the same trust
# inputs and the same token; the sandbox sends it uncompressed to both.
# Goal: at most 0.9 times curl's time and under 15 MB peak resident memory.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/sandbox_session.sh

# One instance with one zone of 1000 A records, made directly in the sandbox.
read -r url cert token guid < <(python3 - "$QM_SANDBOX_HOME" <<'PY'
import json, os, ssl, sys, urllib.request, uuid
home = sys.argv[1]
info = json.load(open(os.path.join(home, "server", "server.json")))
admin = open(os.path.join(home, "server", "admin-token")).read().strip()
config = json.load(open(os.path.join(home, "config.json")))
guid = str(uuid.uuid4())
data = {
    "instances": [{"name": "bench", "guid": guid, "account_id": config["Account"]["GUID"]}],
    "zones": [{"instance_id": guid, "id": "bench-zone", "name": "bench.example"}],
    "records": [{"zone_id": "bench-zone", "type": "A", "name": f"host-{i:04d}",
                 "rdata": {"ip": f"10.0.{i // 250}.{i % 250 + 1}"}} for i in range(1000)],
}
req = urllib.request.Request(info["url"] + "/_sandbox/preload", data=json.dumps(data).encode(), method="POST",
                             headers={"Content-Type": "application/json", "X-Sandbox-Admin-Token": admin})
urllib.request.urlopen(req, context=ssl.create_default_context(cafile=info["certificate"])).read()
print(info["url"], info["certificate"], config["IAMToken"].split(" ", 1)[1], guid)
PY
)

export TARVELCLOUD_CONFIG_HOME="$QM_SANDBOX_HOME" TARVELCLOUD_CLI=tarvelcloud
export PELNAR_API_ENDPOINT="$url" PELNAR_RC_ENDPOINT="$url" PELNAR_VPC_ENDPOINT="$url" IAM_ENDPOINT="$url"
export SSL_CERT_FILE="$cert"
bin="$root/$build/quillmere"
page_url="$url/v1/instances/$guid/dnszones/bench-zone/resource_records?limit=1000&offset=0"
table=(resource-records bench-zone --per-page 1000 -i bench)

# The first run finds the instance and caches it; the page must be complete.
rows="$("$bin" "${table[@]}" | grep -c ' A ')"
[ "$rows" -eq 1000 ] || { echo "expected 1000 records in the table, got $rows" >&2; exit 1; }
"$bin" "${table[@]}" --output json | python3 -c \
  'import json,sys; assert len(json.load(sys.stdin)["resource_records"]) == 1000'

json="$(mktemp)"
extra=()
[ -n "$baseline" ] && extra=(-n baseline-table "$baseline ${table[*]}" -n baseline-json "$baseline ${table[*]} --output json")
hyperfine --warmup 5 --runs 40 -N --export-json "$json" \
  -n curl "curl -s -o /dev/null --cacert $cert --capath /etc/ssl/certs -H 'Authorization: Bearer $token' -H 'Accept: application/json' $page_url" \
  -n table "$bin ${table[*]}" \
  -n json "$bin ${table[*]} --output json" "${extra[@]}" >/dev/null

python3 - "$json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
print(f"curl, one page of 1000      {r['curl']*1000:7.2f} ms")
for name in ("table", "json", "baseline-table", "baseline-json"):
    if name in r:
        print(f"resource-records, {name:14s} {r[name]*1000:7.2f} ms   {r[name]/r['curl']:.2f} x curl (goal <= 0.90)")
PY
rm -f "$json"
echo "peak memory table: $(python3 bench/peak_rss.py "$bin" "${table[@]}") MB (goal < 15)"
echo "peak memory json:  $(python3 bench/peak_rss.py "$bin" "${table[@]}" --output json) MB (goal < 15)"
if [ -n "$baseline" ]; then
  echo "peak memory baseline table: $(python3 bench/peak_rss.py "$baseline" "${table[@]}") MB"
  echo "peak memory baseline json:  $(python3 bench/peak_rss.py "$baseline" "${table[@]}" --output json) MB"
fi
echo "peak memory curl:  $(python3 bench/peak_rss.py curl -s -o /dev/null --cacert "$cert" --capath /etc/ssl/certs \
  -H "Authorization: Bearer $token" "$page_url") MB"
