#!/usr/bin/python3
"""A small FTP server on 127.0.0.1 for the tests and the demo.

    /usr/bin/python3 scripts/ftpserver.py --root DIR --port N --user U --password P
        [--port-file FILE] [--events FILE] [--throttle BYTES_PER_SECOND]
        [--refuse-rename-over] [--tls-cert FILE] [--verbose]
        [--endless-listing DIR] [--stalled-listing DIR] [--stall-first-stor]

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
self-signed one for 127.0.0.1 is created there when FILE does not exist;
an upload whose data connection ends without the client's TLS close is
answered with 426 and recorded as "incomplete".
Hostile servers, for the tests: --endless-listing streams an MLSD listing of
DIR (relative to --root, "." for the root) without end; --stalled-listing
answers an MLSD of DIR with 150 and never sends a byte; --stall-first-stor
never reads the data of the first STOR of each file ("stalled PATH"). Every
MLSD is recorded as "list DIR".
Runs until killed.
"""

import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import BufferedIteratorProducer, DTPHandler, FTPHandler, ThrottledDTPHandler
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
    parser.add_argument("--endless-listing")
    parser.add_argument("--stalled-listing")
    parser.add_argument("--stall-first-stor", action="store_true")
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
    data_bases = ()
    if args.tls_cert:
        from OpenSSL import SSL
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        if not os.path.exists(args.tls_cert):
            create_certificate(args.tls_cert)
        base = TLS_FTPHandler
        base.certfile = args.tls_cert
        base.tls_control_required = True
        base.tls_data_required = True

        class TlsDataHandler(TLS_DTPHandler):
            # pyftpdlib 1.5.7 closes a data connection that turns readable
            # before its transfer command, taking it for a client gone away.
            # libcurl 7.87 and later start the TLS handshake on the data
            # connection right after connecting, before TYPE and STOR, and
            # got a reset. The handshake must go on.
            def readable(self):
                return self._ssl_accepting or super().readable()

        class ClosedByTls(DTPHandler):
            # pyftpdlib takes a reset of the data connection for the end of
            # an upload and confirms the truncated file with 226. Servers in
            # the field want the client's TLS close first; so does this one.
            # (Placed after the TLS handler, whose error paths call it.)
            def handle_close(self):
                closed_properly = self.socket.get_shutdown() & SSL.RECEIVED_SHUTDOWN
                if self.receive and not self._closed and not closed_properly:
                    self.transfer_finished = False
                    self._resp = ("426 Connection reset before the end of the upload.", logging.debug)
                    self.close()
                    return
                super().handle_close()

    def folder_of(path):
        return os.path.relpath(os.path.realpath(path), root).replace(os.sep, "/")

    def endless_listing():
        number = 0
        while True:
            yield b"".join(b"type=file;size=1;modify=20240101000000; endless-%09d.xml\r\n" % (number + i)
                           for i in range(1000))
            number += 1000

    stalled_stors = set()

    class StallingData(DTPHandler):
        # Never asks the loop for the data of a stalling upload.
        def modify_ioloop_events(self, events, logdebug=False):
            if getattr(self.cmd_channel, "stalling", False):
                events &= ~self.ioloop.READ
            super().modify_ioloop_events(events, logdebug)

    class Handler(base):
        def ftp_STOR(self, file, mode="w"):
            record("start", file)
            # Only this STOR: the client may reuse the connection for its next try.
            self.stalling = args.stall_first_stor and file not in stalled_stors
            if self.stalling:
                stalled_stors.add(file)
                record("stalled", file)
            return super().ftp_STOR(file, mode)

        def ftp_MLSD(self, path):
            folder = folder_of(path)
            record_line("list %s" % folder)
            if folder == args.stalled_listing:
                self.respond("150 File status okay. About to open data connection.")
                return path
            if folder == args.endless_listing:
                self.push_dtp_data(BufferedIteratorProducer(endless_listing()), isproducer=True, cmd="MLSD")
                return path
            return super().ftp_MLSD(path)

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
    # Throttling and TLS together: both data handlers' behaviours in one.
    if args.stall_first_stor:
        data_bases += (StallingData,)
    if args.tls_cert:
        data_bases += (TlsDataHandler,)
    if args.throttle > 0:
        data_bases += (ThrottledDTPHandler,)
    if args.tls_cert:
        data_bases += (ClosedByTls,)
    Handler.dtp_handler = type("DataHandler", data_bases or (DTPHandler,), {"read_limit": args.throttle})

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
