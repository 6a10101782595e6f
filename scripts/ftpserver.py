#!/usr/bin/python3
"""A small FTP server on 127.0.0.1 for the tests and the demo.

    /usr/bin/python3 scripts/ftpserver.py --root DIR --port N --user U --password P
        [--port-file FILE] [--events FILE] [--throttle BYTES_PER_SECOND] [--verbose]

One account with full rights on DIR. With --port 0 the system picks a free
port; the bound port is printed as the first line on stdout (and written to
--port-file when given). --events appends one line per upload: "start PATH"
when a STOR begins, "done PATH" when it completes, "incomplete PATH" when the
client goes away mid-file (PATH relative to DIR, "/"-separated). --throttle
limits how fast each upload is received, so that uploads can be caught in
flight. Runs until killed.
"""

import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser(description="Loopback FTP server for tests and the demo.")
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--port-file")
    parser.add_argument("--events")
    parser.add_argument("--throttle", type=int, default=0)
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    logging.basicConfig(level=logging.INFO if args.verbose else logging.WARNING)
    root = os.path.realpath(args.root)
    os.makedirs(root, exist_ok=True)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, root, perm="elradfmwMT")

    def record(kind, path):
        if not args.events:
            return
        relative = os.path.relpath(os.path.realpath(path), root).replace(os.sep, "/")
        with open(args.events, "a", encoding="utf-8") as out:
            out.write("%s %s\n" % (kind, relative))

    class Handler(FTPHandler):
        def ftp_STOR(self, file, mode="w"):
            record("start", file)
            return super().ftp_STOR(file, mode)

        def on_file_received(self, file):
            record("done", file)

        def on_incomplete_file_received(self, file):
            record("incomplete", file)

    Handler.authorizer = authorizer
    Handler.banner = "test server ready"
    if args.throttle > 0:
        dtp = type("Dtp", (ThrottledDTPHandler,), {"read_limit": args.throttle})
        Handler.dtp_handler = dtp

    server = FTPServer(("127.0.0.1", args.port), Handler)
    port = server.socket.getsockname()[1]
    if args.port_file:
        with open(args.port_file + ".tmp", "w", encoding="ascii") as out:
            out.write("%d\n" % port)
        os.replace(args.port_file + ".tmp", args.port_file)
    sys.stdout.write("%d\n" % port)
    sys.stdout.flush()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
