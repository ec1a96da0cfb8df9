#!/usr/bin/python3
"""Loopback HTTP or FTP server for the network stream tests.

usage: netserver.py http|ftp ROOT LOG

Listens on 127.0.0.1 on a free port, prints the port on stdout, serves and stores files
under ROOT and appends what it receives to LOG. It stops when its standard input closes
(the test that started it has ended) or after five minutes.

HTTP GET query switches: status=N (answer N), type=T (Content-Type T; "none" sends no
Content-Type), stall=1 (send the headers and a few bytes, then nothing more),
trickle=S (the file without a Content-Length, one byte every S seconds), endless=1 (the
file without a Content-Length, then 64 KB of spaces every 10 ms for ever),
redirect=URL (302 to URL). PUT stores the body and answers status=N (200 by default);
each request is logged as its raw head followed by a line "BODY <length>".
FTP logs each command line as received.
"""
import os
import sys
import threading
import time
import urllib.parse


def stop_when_stdin_closes(stop):
    def watch():
        try:
            sys.stdin.read()
        finally:
            stop()
    threading.Thread(target=watch, daemon=True).start()
    threading.Timer(300, stop).start()


def log_line(path, text):
    with open(path, "a", encoding="utf-8", errors="replace") as f:
        f.write(text)
        f.flush()


def run_http(root, log):
    import http.server

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *args):
            pass

        def record(self, body_length):
            head = self.requestline + "\r\n" + str(self.headers)
            log_line(log, head + "BODY %d\n" % body_length)

        def target(self):
            parsed = urllib.parse.urlsplit(self.path)
            query = dict(urllib.parse.parse_qsl(parsed.query))
            name = urllib.parse.unquote(parsed.path).lstrip("/")
            return os.path.join(root, name), query

        def do_GET(self):
            self.record(0)
            path, query = self.target()
            if "redirect" in query:
                self.send_response(302)
                self.send_header("Location", query["redirect"])
                self.end_headers()
                return
            status = int(query.get("status", "200"))
            try:
                with open(path, "rb") as f:
                    data = f.read()
            except OSError:
                status, data = 404, b"missing"
            self.send_response(status)
            ctype = query.get("type", "text/xml")
            if ctype != "none":
                self.send_header("Content-Type", ctype)
            unbounded = "trickle" in query or "endless" in query
            if not unbounded:
                self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            try:
                if "trickle" in query:
                    for i in range(len(data)):
                        self.wfile.write(data[i:i + 1])
                        self.wfile.flush()
                        time.sleep(float(query["trickle"]))
                    return
                if "endless" in query:
                    self.wfile.write(data)
                    while True:
                        self.wfile.write(b" " * 65536)
                        self.wfile.flush()
                        time.sleep(0.01)
            except OSError:
                return  # the client gave up
            if query.get("stall"):
                self.wfile.write(data[:5])
                self.wfile.flush()
                time.sleep(30)
                return
            self.wfile.write(data)

        def do_PUT(self):
            length = int(self.headers.get("Content-Length", "0"))
            data = self.rfile.read(length)
            self.record(len(data))
            path, query = self.target()
            status = int(query.get("status", "200"))
            if status in (200, 201, 204):
                with open(path, "wb") as f:
                    f.write(data)
            self.send_response(status)
            self.send_header("Content-Length", "0")
            self.end_headers()

        def do_DELETE(self):
            self.record(0)
            self.send_response(200)
            self.send_header("Content-Length", "0")
            self.end_headers()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    stop_when_stdin_closes(lambda: os._exit(0))
    server.serve_forever()


def run_ftp(root, log):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging
    import warnings
    logging.disable(logging.CRITICAL)
    warnings.simplefilter("ignore")

    authorizer = DummyAuthorizer()
    authorizer.add_user("alice", "s3cret", root, perm="elradfmw")
    authorizer.add_user("bob", "Revadez@", root, perm="elr")
    authorizer.add_anonymous(root, perm="elradfmw")

    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            log_line(log, line + "\n")
            return super().pre_process_command(line, cmd, arg)

    Handler.authorizer = authorizer
    Handler.auth_failed_timeout = 0.1  # answer a refused login at once
    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)
    stop_when_stdin_closes(lambda: os._exit(0))
    server.serve_forever()


if __name__ == "__main__":
    kind, root, log = sys.argv[1:4]
    if kind == "http":
        run_http(root, log)
    else:
        run_ftp(root, log)
