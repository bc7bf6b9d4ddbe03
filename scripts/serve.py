#!/usr/bin/env python3
"""Serves the browser build like a static host set up for it: a request for
NAME is answered from NAME.br or NAME.gz when the browser accepts that
encoding and that file is there and not older than NAME, with Content-Encoding and the original
file's Content-Type.

    serve.py SITE_DIR PORT [ADDRESS]
"""
import http.server
import os
import sys
import urllib.parse

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".data": "application/octet-stream",
                             ".json": "application/json", ".js": "text/javascript"})

    def send_head(self):
        path = self.translate_path(urllib.parse.urlsplit(self.path).path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in ENCODINGS:
            # Only a copy at least as new as its original stands in for it.
            if (encoding in accepted and os.path.isfile(path) and os.path.isfile(path + suffix)
                    and os.path.getmtime(path + suffix) >= os.path.getmtime(path)):
                try:
                    f = open(path + suffix, "rb")
                except OSError:
                    break
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return f
        return super().send_head()

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    site, port = sys.argv[1], int(sys.argv[2])
    address = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    os.chdir(site)
    server = http.server.ThreadingHTTPServer((address, port), Handler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
