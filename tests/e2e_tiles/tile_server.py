#!/usr/bin/env python3
"""A small map tile server on the loopback address for the end-to-end tests.

GET /<colour>/<z>/<x>/<y>.png   a 256 x 256 tile of one colour (red, green, blue), kept a day
                                (Cache-Control: max-age, with an ETag and Last-Modified)
GET /nostore/<colour>/<z>/<x>/<y>.png   the same tile, but marked not to be stored
GET /noise/<z>/<x>/<y>.png      a tile of about 50 KB that does not compress, kept a day

Prints its port on the first line, then appends one line per request to LOG:
<path> TAB <User-Agent>. Ends by itself after LIFETIME seconds.
Usage: tile_server.py LOG [LIFETIME]
"""
import http.server
import os
import random
import re
import struct
import sys
import threading
import zlib

COLOURS = {"red": (255, 0, 0), "green": (0, 160, 0), "blue": (0, 0, 255)}
TILE = re.compile(r"^/(nostore/)?(red|green|blue|noise)/(\d+)/(\d+)/(\d+)\.png$")


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def one_colour(rgb):
    return png(256, 256, [bytes(rgb) * 256] * 256)


def noise(seed):
    rnd = random.Random(seed)
    # 70 rows of random bytes (about 54 KB) over a grey tile.
    rows = [bytes(rnd.getrandbits(8) for _ in range(768)) if y < 70 else b"\x80" * 768
            for y in range(256)]
    return png(256, 256, rows)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        with open(self.server.log, "a") as log:
            log.write("%s\t%s\n" % (self.path, self.headers.get("User-Agent", "")))
        m = TILE.match(self.path)
        if not m:
            self.send_error(404)
            return
        nostore, name, z, x, y = m.groups()
        body = noise(self.path) if name == "noise" else one_colour(COLOURS[name])
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body)))
        if nostore:
            self.send_header("Cache-Control", "no-store")
        else:
            self.send_header("Cache-Control", "public, max-age=86400")
            self.send_header("ETag", '"%s-%s-%s-%s"' % (name, z, x, y))
            self.send_header("Last-Modified", "Mon, 01 Jun 2026 00:00:00 GMT")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.log = sys.argv[1]
    lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 600
    threading.Timer(lifetime, lambda: os._exit(0)).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
