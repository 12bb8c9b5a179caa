#!/usr/bin/env python3
"""Runs a command several times and prints its peak resident memory in MB."""
import resource
import subprocess
import sys

runs = 5
peak = 0
for _ in range(runs):
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    after = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    peak = max(peak, after, before)
print(f"{peak / 1024:.1f}")
