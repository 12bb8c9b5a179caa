#!/usr/bin/env python3
"""Runs a command several times and prints its peak resident memory in MB.

GNU time measures it: a child forked from this Python process would count
the interpreter's own pages, which the kernel carries over into the child's
peak until it execs."""
import subprocess
import sys

runs = 5
peak = 0
for _ in range(runs):
    r = subprocess.run(["/usr/bin/time", "-f", "%M", *sys.argv[1:]], stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True, check=False)
    peak = max(peak, int(r.stderr.strip().splitlines()[-1]))
print(f"{peak / 1024:.1f}")
