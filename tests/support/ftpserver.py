"""Loopback FTP server for the tests.

Usage: ftpserver.py ROOT USER PASSWORD [BYTES_PER_SECOND]
Binds a free port on 127.0.0.1, prints "PORT <n>" and serves until its
standard input closes (so it never outlives the test that started it).
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
    rate = int(sys.argv[4]) if len(sys.argv) > 4 else 0

    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")

    handler = type("Handler", (FTPHandler,), {})
    handler.authorizer = authorizer
    handler.permit_foreign_addresses = False
    handler.auth_failed_timeout = 0
    if rate > 0:
        dtp = type("Dtp", (ThrottledDTPHandler,), {})
        dtp.read_limit = rate
        dtp.write_limit = rate
        handler.dtp_handler = dtp

    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
