#!/usr/bin/env bash
# What the zone-file size bound lets a dry-run import hold: a file of the
# shortest record lines ("k A 10.0.0.1", owners counted in base 36) read
# into an empty zone of the local sandbox with --dry-run, its peak resident
# memory measured, and from it the memory a file at the bound
# (kMaxZoneFileBytes) would take. Goal: well under 2 GB at the bound.
#   LINES=N bench/zone_file_bound.sh   (default 500,000 lines)
set -euo pipefail
cd "$(dirname "$0")/.."
QM_SANDBOX_START_FLAGS=--memory
source bench/sandbox_session.sh
lines="${LINES:-500000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"; cleanup' EXIT

read -r url cert < <(python3 - "$work/zone.db" "$lines" <<'PY'
import json, os, ssl, sys, urllib.request, uuid
home = os.environ["QM_SANDBOX_HOME"]
info = json.load(open(os.path.join(home, "server", "server.json")))
admin = open(os.path.join(home, "server", "admin-token")).read().strip()
config = json.load(open(os.path.join(home, "config.json")))
guid = str(uuid.uuid4())
body = {"instances": [{"name": "bench", "guid": guid, "account_id": config["Account"]["GUID"]}],
        "zones": [{"instance_id": guid, "id": "bound", "name": "bench.example"}]}
req = urllib.request.Request(info["url"] + "/_sandbox/preload", data=json.dumps(body).encode(), method="POST",
                             headers={"Content-Type": "application/json", "X-Sandbox-Admin-Token": admin})
urllib.request.urlopen(req, context=ssl.create_default_context(cafile=info["certificate"])).read()
digits = "0123456789abcdefghijklmnopqrstuvwxyz"
def name(i):
    s = ""
    while True:
        s = digits[i % 36] + s
        i //= 36
        if i == 0: return s
with open(sys.argv[1], "w") as f:
    for i in range(int(sys.argv[2])):
        f.write(f"{name(i)} A 10.0.0.1\n")
print(info["url"], info["certificate"])
PY
)
export TARVELCLOUD_CONFIG_HOME="$QM_SANDBOX_HOME" TARVELCLOUD_CLI=tarvelcloud
export PELNAR_API_ENDPOINT="$url" PELNAR_RC_ENDPOINT="$url" PELNAR_VPC_ENDPOINT="$url" IAM_ENDPOINT="$url"
export SSL_CERT_FILE="$cert"
bin="$root/$build/quillmere"
"$bin" zones -i bench >/dev/null
bytes="$(stat -c %s "$work/zone.db")"
bound="$(sed -n 's/.*kMaxZoneFileBytes = std::size_t{\([0-9]*\)} << 20;.*/\1/p' src/plugin/utils/input_file.h)"
[ -n "$bound" ] || { echo "zone_file_bound: kMaxZoneFileBytes not found in src/plugin/utils/input_file.h" >&2; exit 1; }
peak="$(python3 bench/peak_rss.py "$bin" zone-import bound --file "$work/zone.db" --dry-run -i bench)"
json_peak="$(python3 bench/peak_rss.py "$bin" zone-import bound --file "$work/zone.db" --dry-run -i bench --output json)"
python3 - "$lines" "$bytes" "$peak" "$bound" "$json_peak" <<'PY'
import sys
lines, size, bound = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[4])
for label, peak in (("", float(sys.argv[3])), (" with --output json", float(sys.argv[5]))):
    per_record = peak * 2**20 / lines
    at_bound = bound * 2**20 / (size / lines) * per_record / 2**30
    print(f"{lines} records in {size / 2**20:.1f} MiB{label}: peak {peak:.0f} MB, {per_record:.0f} bytes a record; "
          f"a {bound} MiB file of such lines: about {at_bound:.2f} GB (goal well under 2 GB)")
PY
