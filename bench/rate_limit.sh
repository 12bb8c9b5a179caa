#!/usr/bin/env bash
# 300 record creations in a row, each its own run of the plug-in, against the
# local sandbox limited to 20 API requests per second. A run faster than the
# limit is answered 429 with Retry-After and must wait and try again: every
# creation has to succeed, and the whole takes about 300 / 20 = 15 s.
# Reports the time, the 429 answers the runs met, and the records made.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/sandbox_session.sh

count="${QM_BENCH_RECORDS:-300}"
rate="${QM_BENCH_RATE:-20}"

# One instance with one zone, made directly in the sandbox.
read -r url cert admin guid < <(python3 - "$QM_SANDBOX_HOME" <<'PY'
import json, os, ssl, sys, urllib.request, uuid
home = sys.argv[1]
info = json.load(open(os.path.join(home, "server", "server.json")))
admin = open(os.path.join(home, "server", "admin-token")).read().strip()
account = json.load(open(os.path.join(home, "config.json")))["Account"]["GUID"]
guid = str(uuid.uuid4())
data = {
    "instances": [{"name": "bench", "guid": guid, "account_id": account}],
    "zones": [{"instance_id": guid, "id": "bench-zone", "name": "bench.example"}],
}
req = urllib.request.Request(info["url"] + "/_sandbox/preload", data=json.dumps(data).encode(), method="POST",
                             headers={"Content-Type": "application/json", "X-Sandbox-Admin-Token": admin})
urllib.request.urlopen(req, context=ssl.create_default_context(cafile=info["certificate"])).read()
print(info["url"], info["certificate"], admin, guid)
PY
)

admin_call() {  # admin_call METHOD PATH [JSON]: prints the answer
  python3 - "$url" "$cert" "$admin" "$@" <<'PY'
import ssl, sys, urllib.request
url, cert, admin, method, path = sys.argv[1:6]
body = sys.argv[6].encode() if len(sys.argv) > 6 else None
req = urllib.request.Request(url + path, data=body, method=method,
                             headers={"Content-Type": "application/json", "X-Sandbox-Admin-Token": admin})
print(urllib.request.urlopen(req, context=ssl.create_default_context(cafile=cert)).read().decode())
PY
}

export TARVELCLOUD_CONFIG_HOME="$QM_SANDBOX_HOME" TARVELCLOUD_CLI=tarvelcloud
export PELNAR_API_ENDPOINT="$url" PELNAR_RC_ENDPOINT="$url" PELNAR_VPC_ENDPOINT="$url" IAM_ENDPOINT="$url"
export SSL_CERT_FILE="$cert"
bin="$root/$build/quillmere"

# The instance is looked up once and cached; each creation is then one POST.
"$bin" instance-target bench >/dev/null
admin_call DELETE /_sandbox/requests >/dev/null
admin_call POST /_sandbox/rate-limit "{\"per_second\": $rate}" >/dev/null

start=$(date +%s.%N)
for i in $(seq 1 "$count"); do
  if ! "$bin" resource-record-create bench-zone --type A --name "host-$i" \
       --ipv4 "10.0.$((i / 250)).$((i % 250 + 1))" --output json >/dev/null; then
    echo "creation $i failed" >&2
    exit 1
  fi
done
end=$(date +%s.%N)
admin_call DELETE /_sandbox/rate-limit >/dev/null

admin_call GET /_sandbox/requests | python3 -c '
import json, sys
log = json.load(sys.stdin)["requests"]
posts = [r for r in log if r["method"] == "POST" and r["path"].endswith("/resource_records")]
made = sum(1 for r in posts if r["status"] == 200)
busy = sum(1 for r in posts if r["status"] == 429)
print(f"record creations answered 429: {busy}; created: {made}")
'
rows="$("$bin" resource-records bench-zone --per-page 1000 --output json |
        python3 -c 'import json,sys; print(len(json.load(sys.stdin)["resource_records"]))')"
[ "$rows" -eq "$count" ] || { echo "expected $count records, the zone has $rows" >&2; exit 1; }
python3 -c "import sys; s=float(sys.argv[2])-float(sys.argv[1]); print(f'{int(sys.argv[3])} creations at {sys.argv[4]} requests/s: {s:.1f} s ({s/int(sys.argv[3])*1000:.0f} ms each); all {sys.argv[3]} records are in the zone')" \
  "$start" "$end" "$count" "$rate"
