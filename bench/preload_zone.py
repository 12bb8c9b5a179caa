#!/usr/bin/env python3
"""Loads a zone of COUNT records (all seven types, in turn) into the running
sandbox of SANDBOX_HOME for an instance "bench" of the logged-in account, and
prints the sandbox's URL, its certificate, the access token, the instance's
GUID and the sandbox's pid on one line.

   python3 bench/preload_zone.py SANDBOX_HOME COUNT"""
import json, os, ssl, sys, urllib.error, urllib.request, uuid

home, count = sys.argv[1], int(sys.argv[2])
info = json.load(open(os.path.join(home, "server", "server.json")))
admin = open(os.path.join(home, "server", "admin-token")).read().strip()
config = json.load(open(os.path.join(home, "config.json")))
guid = str(uuid.uuid4())


def record(i):
    kind = i % 7
    name = f"n{i:06d}"
    if kind == 0: return {"type": "A", "name": name, "rdata": {"ip": f"10.{i // 65536 % 256}.{i // 256 % 256}.{i % 256}"}}
    if kind == 1: return {"type": "AAAA", "name": name, "rdata": {"ip": f"2001:db8::{i // 65536:x}:{i % 65536:x}"}}
    if kind == 2: return {"type": "CNAME", "name": name, "rdata": {"cname": f"target-{i}.example.net"}}
    if kind == 3: return {"type": "PTR", "name": name, "rdata": {"ptrdname": f"host-{i}.bench.example"}}
    if kind == 4: return {"type": "TXT", "name": name, "rdata": {"text": f"v=spf1 include:_spf{i}.example.net -all"}}
    if kind == 5: return {"type": "MX", "name": name, "rdata": {"exchange": f"mx{i}.example.net", "preference": i % 100}}
    return {"type": "SRV", "name": name, "service": "_sip", "protocol": "udp",
            "rdata": {"priority": i % 10, "weight": i % 20, "port": 5060, "target": f"sip{i}.example.net"}}


def preload(data):
    req = urllib.request.Request(info["url"] + "/_sandbox/preload", data=json.dumps(data).encode(), method="POST",
                                 headers={"Content-Type": "application/json", "X-Sandbox-Admin-Token": admin})
    try:
        urllib.request.urlopen(req, context=ssl.create_default_context(cafile=info["certificate"])).read()
    except urllib.error.HTTPError as e:
        sys.exit(f"preload: {e.code} {e.read().decode()}")


preload({"instances": [{"name": "bench", "guid": guid, "account_id": config["Account"]["GUID"]}],
         "zones": [{"instance_id": guid, "id": "bench-zone", "name": "bench.example"}]})
# In parts: the sandbox takes bodies of up to 8 MB.
for start in range(0, count, 10000):
    preload({"records": [dict(record(i), zone_id="bench-zone") for i in range(start, min(count, start + 10000))]})
print(info["url"], info["certificate"], config["IAMToken"].split(" ", 1)[1], guid, info["pid"])
