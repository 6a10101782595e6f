#!/usr/bin/python3
"""Commits result changes and times until the server's file holds each one.

One row "POLL SCAN P50 P95 MAX LOCAL_P50 LOCAL_P95" (seconds) on stdout; the
last two time the publisher's local file. The start of each
measurement is the return of psql, after the commit; the end is the first look
(every 5 ms) at the server's file that finds the new value. After each change a
random pause spreads the commits over the phases of the publisher's timers.
"""

import argparse
import math
import os
import random
import statistics
import subprocess
import sys
import time


def psql(port, sql):
    env = dict(os.environ, PGPASSWORD="velodrix")
    subprocess.run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p", str(port),
                    "-U", "velodrix", "-d", "velodrix", "-c", sql], check=True, env=env)


def read(path):
    try:
        with open(path, "rb") as file:
            return file.read()
    except OSError:
        return b""


def wait_for(paths, needle, timeout):
    """The first time each of paths holds needle."""
    seen = {}
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for path in paths:
            if path not in seen and needle in read(path):
                seen[path] = time.monotonic()
        if len(seen) == len(paths):
            return [seen[path] for path in paths]
        time.sleep(0.005)
    sys.exit("timed out waiting for %r in %s" % (needle, paths))


def p50_p95(values):
    values = sorted(values)
    # Nearest rank.
    return statistics.median(values), values[max(0, math.ceil(0.95 * len(values)) - 1)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--db-port", type=int, required=True)
    parser.add_argument("--server-file", required=True)
    parser.add_argument("--local-file", required=True)
    parser.add_argument("--changes", type=int, default=20)
    parser.add_argument("--poll-ms", type=int, required=True)
    parser.add_argument("--scan-ms", type=int, required=True)
    args = parser.parse_args()

    # The initial upload first.
    wait_for([args.server_file], b"<value>", 120)
    time.sleep(2 * max(args.poll_ms, args.scan_ms) / 1000)
    latencies = []
    local = []
    for change in range(args.changes):
        value = "8.%02d" % (change + 1)
        needle = ("<value>%s</value>" % value).encode()
        if needle in read(args.server_file):
            sys.exit("%s is in the document before its change" % value)
        psql(args.db_port, "BEGIN; UPDATE results SET value = %s WHERE id = 1; "
             "INSERT INTO log (\"table\", table_id, parent_id) "
             "SELECT 'results', id, participation FROM results WHERE id = 1; COMMIT;" % value)
        committed = time.monotonic()
        written, uploaded = wait_for([args.local_file, args.server_file], needle, 60)
        local.append(written - committed)
        latencies.append(uploaded - committed)
        time.sleep(random.uniform(0, args.poll_ms / 1000))
    p50, p95 = p50_p95(latencies)
    local_p50, local_p95 = p50_p95(local)
    print("%-10d %-10d %8.2f %8.2f %8.2f %10.2f %10.2f" % (args.poll_ms, args.scan_ms, p50, p95, max(latencies),
                                                          local_p50, local_p95))
    sys.stdout.flush()


if __name__ == "__main__":
    main()
