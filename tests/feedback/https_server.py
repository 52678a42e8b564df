#!/usr/bin/env python3
"""A loopback HTTPS server for the tests.

    https_server.py CERT KEY SCRIPT LOG

Listens on 127.0.0.1 on a free port and prints the port on a line of its own. SCRIPT is a JSON object
from a request path to a list of answers, each {"status", "headers", "body", "delay", "echo_id"}; the
n-th request to a path gets the n-th answer, the last one again after that. "echo_id" answers
{"ok": true, "id": ...} with the "id" member of the request's JSON body. Each request is logged to LOG
as a JSON line: method, path, User-Agent, Content-Type, body length and SHA-256.
"""
import hashlib
import http.server
import json
import ssl
import sys
import threading
import time

cert, key, script_path, log_path = sys.argv[1:5]
with open(script_path, encoding="utf-8") as f:
    script = json.load(f)
lock = threading.Lock()
counts = {}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def serve(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        with lock:
            steps = script.get(self.path, [{"status": 404}])
            n = counts.get(self.path, 0)
            counts[self.path] = n + 1
            step = steps[min(n, len(steps) - 1)]
            with open(log_path, "a", encoding="utf-8") as log:
                log.write(json.dumps({
                    "method": self.command, "path": self.path,
                    "user_agent": self.headers.get("User-Agent"),
                    "content_type": self.headers.get("Content-Type"),
                    "length": len(body), "sha256": hashlib.sha256(body).hexdigest(),
                }) + "\n")
        time.sleep(step.get("delay", 0))
        out = step.get("body", "")
        if step.get("echo_id"):
            try:
                out = json.dumps({"ok": True, "id": json.loads(body).get("id")})
            except ValueError:
                out = "{}"
        data = out.encode("utf-8")
        try:
            self.send_response(step.get("status", 200))
            for name, value in step.get("headers", {}).items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
        except OSError:
            pass  # the client gave up first

    do_GET = serve
    do_POST = serve


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
