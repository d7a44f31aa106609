"""Loopback FTP server for the tests.

Usage: ftpserver.py ROOT USER PASSWORD [BYTES_PER_SECOND [HOLD_AFTER_BYTES]]
Binds a free port on 127.0.0.1, prints "PORT <n>" and serves until its
standard input closes (so it never outlives the test that started it).
With HOLD_AFTER_BYTES, every upload stops being read and every download
stops being sent once that many bytes passed, until a "release" line arrives
on standard input: a test sees a transfer in flight however loaded the
machine is.
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def holding(base, hold, released):
    """A data channel class that parks a transfer after `hold` bytes."""

    class Holding(base):
        def use_sendfile(self):
            return False  # every byte sent goes through send() below

        def handle_read(self):
            super().handle_read()
            if self.tot_bytes_received >= hold:
                self._park()

        handle_read_event = handle_read  # the name the loop calls

        def send(self, data):
            sent = super().send(data)
            if self.tot_bytes_sent >= hold:
                self._park()
            return sent

        def _park(self):
            if not released.is_set() and self.connected and not getattr(self, "_parked", False):
                self._parked = True
                self.del_channel()
                self._wait_release()

        def _wait_release(self):
            if released.is_set():
                self._parked = False
                self.add_channel(events=self.ioloop.READ if self.receive else self.ioloop.WRITE)
            else:
                self.ioloop.call_later(0.01, self._wait_release, _errback=self.handle_error)

    return Holding


def main():
    root, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
    rate = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    hold = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    released = threading.Event()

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
    if hold > 0:
        handler.dtp_handler = holding(handler.dtp_handler, hold, released)

    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)

    def watch_stdin():
        for line in sys.stdin:
            if line.strip() == "release":
                released.set()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
