#!/usr/bin/env bash
# zone-import against the local sandbox, side by side in one run:
#  1. 5,000 new records (all seven types) into an empty zone, next to the
#     curl tool sending the same 5,000 POST bodies with --parallel
#     --parallel-max 8 on the same trust inputs and token (goal <= 0.8 x curl);
#  2. 1,000 new records with the sandbox limited to 50 requests per second:
#     every record must be created (busy answers are waited for);
#  3. a dry run of a 100,000-record file against the same 100,000-record zone:
#     wall time against zone-export of that zone (goal <= 2 x) and peak
#     resident memory (goal < 128 MB);
#  4. the same 100,000 records into a new empty zone (goal under 5 minutes:
#     the sandbox's cost per change must not grow with the zone).
# Each import goes into a fresh empty zone, so every round does the same work.
set -euo pipefail
cd "$(dirname "$0")/.."
# Every change would otherwise rewrite the sandbox's whole state file.
QM_SANDBOX_START_FLAGS=--memory
source bench/sandbox_session.sh
rounds="${QM_BENCH_ROUNDS:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"; cleanup' EXIT

# The i-th record of a zone, cycling through the seven types, as the API
# takes it and as a zone-file line.
cat >"$work/records.py" <<'PY'
import json, os, ssl, sys, urllib.error, urllib.request
home = os.environ["QM_SANDBOX_HOME"]
info = json.load(open(os.path.join(home, "server", "server.json")))
admin = open(os.path.join(home, "server", "admin-token")).read().strip()
config = json.load(open(os.path.join(home, "config.json")))
context = ssl.create_default_context(cafile=info["certificate"])

def call(method, path, data=None):
    body = json.dumps(data).encode() if data is not None else None
    req = urllib.request.Request(info["url"] + path, data=body, method=method,
                                 headers={"Content-Type": "application/json", "X-Sandbox-Admin-Token": admin})
    try:
        answer = urllib.request.urlopen(req, context=context).read()
    except urllib.error.HTTPError as e:
        sys.exit(f"{method} {path} refused: {e.read().decode()}")
    return json.loads(answer) if answer else None

def preload(data):
    call("POST", "/_sandbox/preload", data)

def record(i):
    n = f"h{i}"
    kind = i % 7
    if kind == 0:
        ip = f"10.{i >> 16 & 255}.{i >> 8 & 255}.{i & 255}"
        return {"type": "A", "name": n, "ttl": 300, "rdata": {"ip": ip}}, f"{n} 300 IN A {ip}"
    if kind == 1:
        ip = f"2001:db8::{i >> 16:x}:{i & 0xffff:x}"
        return {"type": "AAAA", "name": n, "ttl": 300, "rdata": {"ip": ip}}, f"{n} 300 IN AAAA {ip}"
    if kind == 2:
        return {"type": "CNAME", "name": n, "ttl": 300, "rdata": {"cname": f"t{i}.example.net"}}, f"{n} 300 IN CNAME t{i}.example.net."
    if kind == 3:
        return {"type": "PTR", "name": n, "ttl": 300, "rdata": {"ptrdname": f"p{i}.example.net"}}, f"{n} 300 IN PTR p{i}.example.net."
    if kind == 4:
        return {"type": "TXT", "name": n, "ttl": 300, "rdata": {"text": f"v=bench {i}"}}, f'{n} 300 IN TXT "v=bench {i}"'
    if kind == 5:
        return ({"type": "MX", "name": n, "ttl": 300, "rdata": {"exchange": f"mx{i}.example.net", "preference": i % 100}},
                f"{n} 300 IN MX {i % 100} mx{i}.example.net.")
    return ({"type": "SRV", "name": n, "ttl": 300, "service": "_sip", "protocol": "udp",
             "rdata": {"priority": 1, "weight": 2, "port": 5060, "target": f"s{i}.example.net"}},
            f"_sip._udp.{n} 300 IN SRV 1 2 5060 s{i}.example.net.")
PY

# One instance with empty zones for the import rounds; the 5,000-record file
# and its POST bodies.
read -r url cert token guid < <(cd "$work" && python3 - "$work" "$rounds" <<'PY'
import json, os, sys, uuid
from records import config, info, preload, record
work, rounds = sys.argv[1], int(sys.argv[2])
guid = str(uuid.uuid4())
zones = [{"instance_id": guid, "id": f"import-{r}", "name": "bench.example"} for r in range(2 * rounds)]
zones.append({"instance_id": guid, "id": "limited", "name": "limited.example"})
preload({"instances": [{"name": "bench", "guid": guid, "account_id": config["Account"]["GUID"]}], "zones": zones})
os.makedirs(os.path.join(work, "bodies"))
with open(os.path.join(work, "new.db"), "w") as f:
    for i in range(5000):
        api, line = record(i)
        f.write(line + "\n")
        with open(os.path.join(work, "bodies", f"{i}.json"), "w") as b:
            json.dump(api, b)
print(info["url"], info["certificate"], config["IAMToken"].split(" ", 1)[1], guid)
PY
)

export TARVELCLOUD_CONFIG_HOME="$QM_SANDBOX_HOME" TARVELCLOUD_CLI=tarvelcloud
export PELNAR_API_ENDPOINT="$url" PELNAR_RC_ENDPOINT="$url" PELNAR_VPC_ENDPOINT="$url" IAM_ENDPOINT="$url"
export SSL_CERT_FILE="$cert"
bin="$root/$build/quillmere"

# curl's config: one POST a record, each with the same trust inputs and headers.
curl_config() {
  local zone="$1"
  for i in $(seq 0 4999); do
    [ "$i" -gt 0 ] && echo "next"
    printf 'url = "%s/v1/instances/%s/dnszones/%s/resource_records"\n' "$url" "$guid" "$zone"
    printf 'data-binary = "@%s/bodies/%s.json"\n' "$work" "$i"
    printf 'header = "Authorization: Bearer %s"\nheader = "Content-Type: application/json"\n' "$token"
    printf 'cacert = "%s"\noutput = "/dev/null"\nfail\n' "$cert"
  done
}

count_records() {
  "$bin" resource-records "$1" --per-page 1000 -i bench --output json |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["totalCount"])'
}

seconds() { python3 -c 'import time; print(time.monotonic())'; }

"$bin" zones -i bench >/dev/null  # finds the instance once, as a user's first command would
# 1,000 records into the sandbox limited to 50 requests per second, while it
# holds few records.
head -n 1000 "$work/new.db" >"$work/limited.db"
(cd "$work" && python3 -c 'from records import call; call("DELETE", "/_sandbox/requests"); call("POST", "/_sandbox/rate-limit", {"per_second": 50})')
start=$(seconds)
"$bin" zone-import limited --file "$work/limited.db" -f -i bench >/dev/null ||
  { (cd "$work" && python3 -c 'from records import call; call("DELETE", "/_sandbox/rate-limit")'); echo "the rate-limited import failed" >&2; exit 1; }
limited_time="$(python3 -c "import time; print(time.monotonic() - $start)")"
limited_busy="$(cd "$work" && python3 -c '
from records import call
call("DELETE", "/_sandbox/rate-limit")
log = call("GET", "/_sandbox/requests")["requests"]
print(sum(1 for r in log if r["method"] == "POST" and r["status"] == 429))')"
[ "$(count_records limited)" -eq 1000 ] || { echo "the rate-limited import left records out" >&2; exit 1; }

# Each client fills a zone of its own, which is then deleted, so both meet
# the same sandbox state (its look-ups slow down as it holds more records).
drop_zone() { "$bin" zone-delete "$1" -f -i bench >/dev/null; }
drop_zone limited
q_times=() c_times=()
for r in $(seq 0 $((rounds - 1))); do
  qz="import-$((2 * r))" cz="import-$((2 * r + 1))"
  curl_config "$cz" >"$work/curl.cfg"
  start=$(seconds)
  "$bin" zone-import "$qz" --file "$work/new.db" -f -i bench >/dev/null
  q_times+=("$(python3 -c "import time; print(time.monotonic() - $start)")")
  [ "$(count_records "$qz")" -eq 5000 ] || { echo "zone-import left $qz incomplete" >&2; exit 1; }
  drop_zone "$qz"
  start=$(seconds)
  curl -s --no-progress-meter --parallel --parallel-max 8 -K "$work/curl.cfg"
  c_times+=("$(python3 -c "import time; print(time.monotonic() - $start)")")
  [ "$(count_records "$cz")" -eq 5000 ] || { echo "curl left $cz incomplete" >&2; exit 1; }
  drop_zone "$cz"
  echo "round $r: zone-import ${q_times[-1]} s, curl ${c_times[-1]} s"
done

# The 100,000-record zone and the file that holds exactly its records.
(cd "$work" && python3 - "$work" "$guid" <<'PY'
import os, sys
from records import preload, record
work, guid = sys.argv[1], sys.argv[2]
preload({"zones": [{"instance_id": guid, "id": "big", "name": "big.example"}]})
with open(os.path.join(work, "big.db"), "w") as f:
    chunk = []
    for i in range(100000):
        api, line = record(i)
        api["zone_id"] = "big"
        chunk.append(api)
        f.write(line + "\n")
        if len(chunk) == 20000:
            preload({"records": chunk})
            chunk = []
PY
)

dry="$(mktemp)"
/usr/bin/time -f '%e %M' -o "$dry" "$bin" zone-import big --file "$work/big.db" --dry-run -i bench >"$work/dry.out"
grep -q '^0 to create, 0 to update, 0 to delete, 100000 unchanged$' "$work/dry.out" ||
  { echo "the dry run did not find the zone equal to its file:" >&2; tail -3 "$work/dry.out" >&2; exit 1; }

export_time="$(mktemp)"
/usr/bin/time -f '%e %M' -o "$export_time" "$bin" zone-export big --file "$work/big-export.db" -i bench >/dev/null

(cd "$work" && python3 - "$guid" <<'PY'
import sys
from records import preload
preload({"zones": [{"instance_id": sys.argv[1], "id": "big-new", "name": "big.example"}]})
PY
)
large_time="$(mktemp)"
/usr/bin/time -f '%e %M' -o "$large_time" "$bin" zone-import big-new --file "$work/big.db" -f -i bench >/dev/null
[ "$(count_records big-new)" -eq 100000 ] || { echo "the 100,000-record import left records out" >&2; exit 1; }

python3 - "$dry" "${q_times[*]:-}" "${c_times[*]:-}" "$limited_time" "$limited_busy" "$export_time" "$large_time" <<'PY'
import statistics, sys
wall, rss = open(sys.argv[1]).read().split()
export_wall, export_rss = open(sys.argv[6]).read().split()
q = [float(x) for x in sys.argv[2].split()]
c = [float(x) for x in sys.argv[3].split()]
if q:  # QM_BENCH_ROUNDS=0 measures the dry run alone
    qm, cm = statistics.median(q), statistics.median(c)
    print(f"import 5,000 new records, zone-import  {qm:6.2f} s (median of {len(q)}: {', '.join(f'{x:.2f}' for x in q)})")
    print(f"                          curl --parallel {cm:6.2f} s (median of {len(c)}: {', '.join(f'{x:.2f}' for x in c)})")
    print(f"                          ratio            {qm / cm:6.2f} x curl (goal <= 0.80)")
print(f"1,000 records at 50 requests/s: {float(sys.argv[4]):6.2f} s, {sys.argv[5]} creations answered 429 and sent again; all created")
print(f"dry run, 100,000 records against the same zone: {float(wall):6.2f} s, peak memory {int(rss) / 1024:.1f} MB (goal < 128)")
print(f"zone-export of that zone:                      {float(export_wall):6.2f} s, peak memory {int(export_rss) / 1024:.1f} MB")
print(f"                                        ratio  {float(wall) / float(export_wall):6.2f} x zone-export (goal <= 2)")
large_wall, large_rss = open(sys.argv[7]).read().split()
print(f"import 100,000 new records: {float(large_wall):6.2f} s (goal < 300), peak memory {int(large_rss) / 1024:.1f} MB")
PY
rm -f "$dry" "$export_time" "$large_time"
