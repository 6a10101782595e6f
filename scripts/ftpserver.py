#!/usr/bin/python3
"""A small FTP server on 127.0.0.1 for the tests and the demo.

    /usr/bin/python3 scripts/ftpserver.py --root DIR --port N --user U --password P
        [--port-file FILE] [--events FILE] [--throttle BYTES_PER_SECOND]
        [--refuse-rename-over] [--tls-cert FILE] [--verbose]

One account with full rights on DIR. With --port 0 the system picks a free
port; the bound port is printed as the first line on stdout (and written to
--port-file when given). --events appends one line per upload: "start PATH"
when a STOR begins, "done PATH" when it completes, "incomplete PATH" when the
client goes away mid-file, "renamed PATH" when a file was renamed onto PATH,
"login-failed USER" for a refused login (PATH relative to DIR, "/"-separated).
--throttle limits how fast each upload is received, so that uploads can be
caught in flight. --refuse-rename-over refuses to rename onto an existing
file, as some servers do. --tls-cert requires explicit TLS (AUTH TLS) for
control and data connections, with the certificate and key in FILE; a
self-signed one for 127.0.0.1 is created there when FILE does not exist.
Runs until killed.
"""

import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def create_certificate(path):
    from OpenSSL import crypto

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.set_issuer(cert.get_subject())
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(7 * 24 * 3600)
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
        crypto.X509Extension(b"keyUsage", True, b"digitalSignature, keyEncipherment, keyCertSign"),
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
    ])
    cert.sign(key, "sha256")
    with open(path + ".tmp", "wb") as out:
        out.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
        out.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser(description="Loopback FTP server for tests and the demo.")
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--port-file")
    parser.add_argument("--events")
    parser.add_argument("--throttle", type=int, default=0)
    parser.add_argument("--refuse-rename-over", action="store_true")
    parser.add_argument("--tls-cert")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()

    logging.basicConfig(level=logging.INFO if args.verbose else logging.WARNING)
    root = os.path.realpath(args.root)
    os.makedirs(root, exist_ok=True)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, root, perm="elradfmwMT")

    def record_line(line):
        if not args.events:
            return
        with open(args.events, "a", encoding="utf-8") as out:
            out.write(line + "\n")

    def record(kind, path):
        relative = os.path.relpath(os.path.realpath(path), root).replace(os.sep, "/")
        record_line("%s %s" % (kind, relative))

    base = FTPHandler
    if args.tls_cert:
        from pyftpdlib.handlers import TLS_FTPHandler

        if not os.path.exists(args.tls_cert):
            create_certificate(args.tls_cert)
        base = TLS_FTPHandler
        base.certfile = args.tls_cert
        base.tls_control_required = True
        base.tls_data_required = True

    class Handler(base):
        def ftp_STOR(self, file, mode="w"):
            record("start", file)
            return super().ftp_STOR(file, mode)

        def on_file_received(self, file):
            record("done", file)

        def on_incomplete_file_received(self, file):
            record("incomplete", file)

        def on_login_failed(self, username, password):
            record_line("login-failed %s" % username)

        def ftp_RNTO(self, path):
            source = self._rnfr
            if args.refuse_rename_over and os.path.exists(path):
                self._rnfr = None
                self.respond("550 Target file exists.")
                return
            result = super().ftp_RNTO(path)
            if source and not os.path.exists(source) and os.path.exists(path):
                record("renamed", path)
            return result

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
