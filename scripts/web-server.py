#!/usr/bin/env python3
"""Serves the built web site on 127.0.0.1 as a host would: the precompressed copy a browser
asks for (Brotli, else gzip), files named by their content hash cached for a year, the rest
checked again on each visit.

    python3 scripts/web-server.py SITE [PORT]     (PORT 0: a free one; the first line says which)
"""
import http.server
import pathlib
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


def handler_for(site):
    files = {p.name: p for p in site.iterdir() if p.is_file() and p.suffix not in (".gz", ".br")}

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_HEAD(self):
            self.answer(body=False)

        def do_GET(self):
            self.answer(body=True)

        def answer(self, body):
            name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
            file = files.get(name)
            if file is None:
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
            encoding, path = None, file
            for coding, suffix in (("br", ".br"), ("gzip", ".gz")):
                packed = file.with_name(file.name + suffix)
                if coding in accepted and packed.is_file():
                    encoding, path = coding, packed
                    break
            data = path.read_bytes()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(file.suffix, "application/octet-stream"))
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Vary", "Accept-Encoding")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            immutable = HASHED.search(file.name)
            self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
            self.end_headers()
            if body:
                self.wfile.write(data)

    return Handler


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that drops a connection (a reload, a closed tab) is no fault of ours.
        if not isinstance(sys.exc_info()[1], (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    site = pathlib.Path(sys.argv[1])
    if not (site / "index.html").is_file():
        sys.exit(f"{site}: no index.html (bash scripts/web --build-only)")
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = Server(("127.0.0.1", port), handler_for(site))
    print(f"Scrap Dash is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
