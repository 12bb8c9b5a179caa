#!/usr/bin/env bash
# Listing the permitted networks of a zone that has 20, against the local
# sandbox over HTTPS: `permitted-networks ZONE` makes one DNS Services request
# and then one VPC look-up per network, in list order, all over the run's one
# connection. With the sandbox answering each VPC look-up after 50 ms (its
# delay fault) the run waits 20 x 50 ms = 1 s for the VPC API; the same
# listing without the delay shows what the plug-in itself costs.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/sandbox_session.sh

# One instance with one zone, 20 VPCs of the account and one permitted
# network for each, made directly in the sandbox.
read -r url cert admin < <(python3 - "$QM_SANDBOX_HOME" <<'PY'
import json, os, ssl, sys, urllib.request, uuid
home = sys.argv[1]
info = json.load(open(os.path.join(home, "server", "server.json")))
admin = open(os.path.join(home, "server", "admin-token")).read().strip()
account = json.load(open(os.path.join(home, "config.json")))["Account"]["GUID"]
guid = str(uuid.uuid4())
vpcs = [{"id": f"r006-bench-{i:02d}", "name": f"bench-vpc-{i:02d}", "region": "us-south", "account_id": account}
        for i in range(20)]
crn = lambda v: f"crn:v1:skyvane:public:is:us-south:a/{account}::vpc:{v['id']}"
data = {
    "instances": [{"name": "bench", "guid": guid, "account_id": account}],
    "zones": [{"instance_id": guid, "id": "bench-zone", "name": "bench.example"}],
    "vpcs": vpcs,
    "permitted_networks": [{"zone_id": "bench-zone", "vpc_crn": crn(v)} for v in vpcs],
}
req = urllib.request.Request(info["url"] + "/_sandbox/preload", data=json.dumps(data).encode(), method="POST",
                             headers={"Content-Type": "application/json", "X-Sandbox-Admin-Token": admin})
urllib.request.urlopen(req, context=ssl.create_default_context(cafile=info["certificate"])).read()
print(info["url"], info["certificate"], admin)
PY
)

faults() {  # faults METHOD [JSON]
  python3 - "$url" "$cert" "$admin" "$@" <<'PY'
import ssl, sys, urllib.request
url, cert, admin, method = sys.argv[1:5]
body = sys.argv[5].encode() if len(sys.argv) > 5 else None
req = urllib.request.Request(url + "/_sandbox/faults", data=body, method=method,
                             headers={"Content-Type": "application/json", "X-Sandbox-Admin-Token": admin})
urllib.request.urlopen(req, context=ssl.create_default_context(cafile=cert)).read()
PY
}

export TARVELCLOUD_CONFIG_HOME="$QM_SANDBOX_HOME" TARVELCLOUD_CLI=tarvelcloud
export PELNAR_API_ENDPOINT="$url" PELNAR_RC_ENDPOINT="$url" PELNAR_VPC_ENDPOINT="$url" IAM_ENDPOINT="$url"
export SSL_CERT_FILE="$cert"
bin="$root/$build/quillmere"
list=(permitted-networks bench-zone -i bench)

# The first run finds the instance and caches it; every VPC must be named.
named="$("$bin" "${list[@]}" | grep -c 'bench-vpc-')"
[ "$named" -eq 20 ] || { echo "expected 20 named permitted networks, got $named" >&2; exit 1; }

json_plain="$(mktemp)"
json_delay="$(mktemp)"
hyperfine --warmup 3 --runs 20 -N --export-json "$json_plain" -n plain "$bin ${list[*]}" >/dev/null
faults POST '{"kind":"delay","delay_ms":50,"method":"GET","path":"/v1/vpcs/.*","count":100000}'
hyperfine --warmup 1 --runs 10 -N --export-json "$json_delay" -n delayed "$bin ${list[*]}" >/dev/null
faults DELETE

python3 - "$json_plain" "$json_delay" <<'PY'
import json, sys
plain = json.load(open(sys.argv[1]))["results"][0]
delayed = json.load(open(sys.argv[2]))["results"][0]
print(f"permitted-networks, 20 networks, no delay        {plain['mean']*1000:7.1f} ms "
      f"(min {plain['min']*1000:.1f}, max {plain['max']*1000:.1f})")
print(f"permitted-networks, 20 networks, 50 ms per VPC   {delayed['mean']*1000:7.1f} ms "
      f"(min {delayed['min']*1000:.1f}, max {delayed['max']*1000:.1f})")
print(f"beyond the 20 x 50 ms the sandbox waits          {(delayed['mean'] - 1.0)*1000:7.1f} ms")
PY
rm -f "$json_plain" "$json_delay"
