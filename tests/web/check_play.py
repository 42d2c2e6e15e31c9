#!/usr/bin/env python3
# ./play --web as a parent runs it: it builds the page into BUILD/web (up to date here: the
# game's page build ran first), serves it with Python's HTTP server on 127.0.0.1 and prints
# the page's address; that address then gives the page and everything it fetches.
#
#   check_play.py ROOT BUILD
import os
import signal
import socket
import subprocess
import sys
import time
import urllib.request

root, build = sys.argv[1], sys.argv[2]
patience = 600  # s; only a guard against a state that never comes

with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]

env = dict(os.environ, MF_BUILD=build, MF_WEB_PORT=str(port))
play = subprocess.Popen([os.path.join(root, "play"), "--web"], env=env, stdout=subprocess.PIPE,
                        stderr=subprocess.STDOUT, text=True, start_new_session=True)
failures = []
try:
    address = None
    printed = []
    deadline = time.monotonic() + patience
    for line in play.stdout:
        printed.append(line.rstrip())
        if line.startswith("the game: "):
            address = line[len("the game: "):].strip()
            break
    if address != "http://127.0.0.1:%d/index.html" % port:
        raise SystemExit("FAIL: ./play --web printed no address of 127.0.0.1:%d:\n%s" % (port, "\n".join(printed)))
    base = address.rsplit("/", 1)[0] + "/"

    def get(name):
        # The server may still be binding its port just after the line.
        while True:
            try:
                with urllib.request.urlopen(base + name, timeout=30) as r:
                    return r.status, r.read()
            except (ConnectionRefusedError, urllib.error.URLError) as e:
                if isinstance(e, urllib.error.HTTPError) or play.poll() is not None or time.monotonic() > deadline:
                    return getattr(e, "code", str(e)), b""
                time.sleep(0.2)

    # What the page fetches, and what each must start with.
    for name, start in [("index.html", b"<!doctype html>"), ("host.js", b"//"), ("moonfeast.js", b""),
                        ("moonfeast.wasm", b"\0asm"), ("start.pack", b"MFPK"), ("game.pack", b"MFPK"),
                        ("probe.txt", b"ok"), ("dialog/exit_dialog_panel.png", b"\x89PNG")]:
        status, body = get(name)
        if status != 200 or not body or not body.startswith(start):
            failures.append("%s: HTTP %s, %d bytes" % (name, status, len(body)))
    status, body = get("index.html")
    if b'src="moonfeast.js"' not in body:
        failures.append("the page does not load moonfeast.js")
finally:
    if play.poll() is None:
        os.killpg(play.pid, signal.SIGTERM)
    play.wait()

for f in failures:
    print("FAIL: " + f)
print("%d failure(s)" % len(failures) if failures else "./play --web serves the page at " + address)
sys.exit(1 if failures else 0)
