#!/usr/bin/python3
"""Commits result changes and times until the server's file holds each one.

One row "POLL SCAN CHANGES P50 P95 MAX LOCAL_P50 LOCAL_P95 CATCH_UP" (seconds)
on stdout; the local columns time the publisher's local file. The start of each
measurement is the return of psql, after the commit; the end is the first look
(every 5 ms) at the server's file that finds the new value. After each change a
random pause spreads the commits over the phases of the publisher's timers.

With --during, that shell command starts once the initial upload is there and
changes go on until it has ended (at least --changes of them); with --mirror
LOCAL SERVER the row's last column is the time from the command's end until
SERVER first holds every file of LOCAL with the same bytes, looked at every
100 ms while the changes go on ("-" without --mirror).
"""

import argparse
import math
import os
import random
import statistics
import subprocess
import sys
import threading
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


def missing_files(local_root, server_root):
    """Relative paths of LOCAL's plain files (hidden entries left out) that SERVER lacks or holds otherwise."""
    missing = []
    for folder, folders, files in os.walk(local_root):
        folders[:] = [name for name in folders if not name.startswith(".")]
        for name in files:
            if name.startswith("."):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, local_root)
            if read(path) != read(os.path.join(server_root, relative)):
                missing.append(relative)
    return missing


def watch(during, mirror, seen):
    """Notes when during ends, then when mirror's server folder first holds all of its local one."""
    seen["code"] = during.wait()
    seen["ended"] = time.monotonic()
    while mirror:
        missing = missing_files(*mirror)
        if not missing:
            seen["mirrored"] = time.monotonic()
            return
        seen["missing"] = missing
        time.sleep(0.1)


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
    parser.add_argument("--during", help="shell command run while the changes go on")
    parser.add_argument("--mirror", nargs=2, metavar=("LOCAL_DIR", "SERVER_DIR"),
                        help="with --during: time until SERVER_DIR holds every file of LOCAL_DIR")
    args = parser.parse_args()

    # The initial upload first.
    wait_for([args.server_file], b"<value>", 120)
    time.sleep(2 * max(args.poll_ms, args.scan_ms) / 1000)
    during = subprocess.Popen(["/bin/bash", "-c", args.during]) if args.during else None
    seen = {}
    if during:
        threading.Thread(target=watch, args=(during, args.mirror, seen), daemon=True).start()
    latencies = []
    local = []
    change = 0
    while change < args.changes or (during and "ended" not in seen):
        # 8.01 to 8.99, then 9.01: values as the demo's results are written.
        value = "%d.%02d" % (8 + change // 99, change % 99 + 1)
        change += 1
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
    if during and seen["code"] != 0:
        sys.exit("%r failed" % args.during)
    catch_up = "-"
    if during and args.mirror:
        deadline = time.monotonic() + 300
        while "mirrored" not in seen:
            if time.monotonic() > deadline:
                sys.exit("%s still lacks %d files, for instance %s" % (args.mirror[1], len(seen["missing"]),
                                                                       seen["missing"][0]))
            time.sleep(0.1)
        catch_up = "%.2f" % (seen["mirrored"] - seen["ended"])
    p50, p95 = p50_p95(latencies)
    local_p50, local_p95 = p50_p95(local)
    print("%-10d %-10d %8d %8.2f %8.2f %8.2f %10.2f %10.2f %9s" % (
        args.poll_ms, args.scan_ms, len(latencies), p50, p95, max(latencies), local_p50, local_p95, catch_up))
    sys.stdout.flush()


if __name__ == "__main__":
    main()
