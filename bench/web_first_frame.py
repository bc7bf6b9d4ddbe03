#!/usr/bin/env python3
"""Browser start-up of the web build: serves SITE (default build-web/web)
with scripts/serve.py (compressed copies sent with Content-Encoding) and
opens it ROUNDS times in a fresh headless Chromium over the DevTools
protocol; reports, per round and as medians, the time from navigation to
the first frame, the bytes transferred by then (on the wire), and the time
and bytes until the later download has come too. Prints the load average.
A measurement, not a test:

    python3 bench/web_first_frame.py [SITE] [ROUNDS] [--plain]

--plain serves every file uncompressed (python's http.server), as before
the compressed copies.
"""
import os
import socket
import statistics
import subprocess
import sys
import time
import urllib.request

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(here)
sys.path.insert(0, os.path.join(root, "tests", "web"))
from browser import Browser  # noqa: E402


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def serve(site, plain):
    port = free_port()
    if plain:
        command = [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory", site, str(port)]
    else:
        command = [sys.executable, os.path.join(root, "scripts", "serve.py"), site, str(port)]
    server = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(50):
        try:
            urllib.request.urlopen("http://127.0.0.1:%d/index.html" % port)
            break
        except OSError:
            time.sleep(0.2)
    return server, "http://127.0.0.1:%d/index.html?--windowed" % port


def one_round(url):
    browser = Browser()
    try:
        browser.record_network()
        browser.navigate(url)
        browser.wait_for_frames(1, 180)
        first_ms = browser.evaluate("Module.vexmireFirstFrameMs")
        first_bytes = browser.bytes_received(exclude=("vexmire-later.data",))
        deadline = time.time() + 180
        while time.time() < deadline:
            if browser.evaluate("Module.vexmireLater ? Module.vexmireLater.left : 0") == 0:
                break
            time.sleep(0.05)
        all_ms = browser.evaluate("performance.now()")
        time.sleep(0.3)  # the last loadingFinished event
        browser.evaluate("1")
        all_bytes = browser.bytes_received()
        return first_ms / 1000.0, first_bytes, all_ms / 1000.0, all_bytes
    finally:
        browser.close()


def main():
    args = [a for a in sys.argv[1:] if a != "--plain"]
    plain = "--plain" in sys.argv
    site = os.path.abspath(args[0]) if args else os.path.join(root, "build-web", "web")
    rounds = int(args[1]) if len(args) > 1 else 5
    server, url = serve(site, plain)
    try:
        load_before = os.getloadavg()
        results = []
        for i in range(rounds):
            r = one_round(url)
            results.append(r)
            print("round %d: first frame %.2f s, %.2f MB by then; everything %.2f s, %.2f MB"
                  % (i + 1, r[0], r[1] / 1e6, r[2], r[3] / 1e6))
        load_after = os.getloadavg()
        med = [statistics.median(r[k] for r in results) for k in range(4)]
        print("median: first frame %.2f s after navigation, %.2f MB transferred; "
              "everything after %.2f s, %.2f MB (%s)"
              % (med[0], med[1] / 1e6, med[2], med[3] / 1e6, "uncompressed" if plain else "compressed"))
        print("load average before: %.2f %.2f %.2f, after: %.2f %.2f %.2f" % (load_before + load_after))
    finally:
        server.terminate()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
