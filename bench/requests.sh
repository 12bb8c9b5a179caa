#!/usr/bin/env bash
# Cost of the remote calls, against the local sandbox over HTTPS:
#  - one GET (`zones` with the instance cached) next to the curl command-line
#    tool making the same request with the same trust inputs (goal: at most
#    0.6 times curl's time);
#  - ten sequential requests in one run (`instances` over ten pages) against
#    ten single runs, to show what connection reuse saves.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/sandbox_session.sh
"$tc" dns instance-create bench standard-dns >/dev/null
"$tc" dns instance-target bench >/dev/null
"$tc" dns zone-create bench.example >/dev/null

read -r url cert admin < <(python3 - "$QM_SANDBOX_HOME" <<'PY'
import json, os, sys
info = json.load(open(os.path.join(sys.argv[1], "server", "server.json")))
admin = open(os.path.join(sys.argv[1], "server", "admin-token")).read().strip()
print(info["url"], info["certificate"], admin)
PY
)
read -r token guid < <(python3 - "$QM_SANDBOX_HOME" <<'PY'
import json, os, sys
config = json.load(open(os.path.join(sys.argv[1], "config.json")))
token = config["IAMToken"].split(" ", 1)[1]
cache = json.load(open(os.path.join(sys.argv[1], "plugins", "quillmere", "cache")))
context = cache["entries"]["pelnar-cli-context-instance-index"]["object"]
print(token, context["guid"])
PY
)

# 999 more instances make `instances` read ten pages of 100.
python3 - "$url" "$cert" "$admin" <<'PY'
import json, ssl, sys, urllib.request
url, cert, admin = sys.argv[1:]
body = json.dumps({"instances": [{"name": f"bulk-{i:04d}"} for i in range(999)]}).encode()
req = urllib.request.Request(url + "/_sandbox/preload", data=body, method="POST",
                             headers={"Content-Type": "application/json", "X-Sandbox-Admin-Token": admin})
urllib.request.urlopen(req, context=ssl.create_default_context(cafile=cert)).read()
PY

export TARVELCLOUD_CONFIG_HOME="$QM_SANDBOX_HOME" TARVELCLOUD_CLI=tarvelcloud
export PELNAR_API_ENDPOINT="$url" PELNAR_RC_ENDPOINT="$url" PELNAR_VPC_ENDPOINT="$url" IAM_ENDPOINT="$url"
export SSL_CERT_FILE="$cert"
bin="$root/$build/quillmere"
zones_url="$url/v1/instances/$guid/dnszones"
json="$(mktemp)"

extra=()
[ -n "$baseline" ] && extra=(-n baseline-zones "$baseline zones")
hyperfine --warmup 5 --runs 50 -N --export-json "$json" \
  -n curl "curl -s -o /dev/null --cacert $cert --capath /etc/ssl/certs -H 'Authorization: Bearer $token' -H 'Accept: application/json' $zones_url" \
  -n zones "$bin zones" \
  -n instances-10-pages "$bin instances" "${extra[@]}" >/dev/null

python3 - "$json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
print(f"curl, one GET          {r['curl']*1000:7.2f} ms")
print(f"quillmere zones        {r['zones']*1000:7.2f} ms   {r['zones']/r['curl']:.2f} x curl (goal <= 0.60)")
if "baseline-zones" in r:
    print(f"baseline zones         {r['baseline-zones']*1000:7.2f} ms   {r['baseline-zones']/r['curl']:.2f} x curl")
print(f"instances, 10 requests {r['instances-10-pages']*1000:7.2f} ms   "
      f"{r['instances-10-pages']/(10*r['zones']):.2f} x ten single runs (well under 1.00 expected)")
PY
rm -f "$json"
echo "peak memory zones: $(python3 bench/peak_rss.py "$bin" zones) MB"
[ -z "$baseline" ] || echo "peak memory baseline zones: $(python3 bench/peak_rss.py "$baseline" zones) MB"
