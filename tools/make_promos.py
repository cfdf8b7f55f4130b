#!/usr/bin/env python3
"""Draws the embedded configuration host's promotion pictures: make_promos.py <folder>.

Plain PNG without outside libraries: a road running to a sunset in the colours of each
promoted game, so the menu-ad image and the more-games panel show something recognisable.
"""
import math
import struct
import sys
import zlib
from pathlib import Path


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x / width, y / height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    Path(path).write_bytes(data)


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def scene(sky_top, sky_low, sun, ground):
    def pixel(u, v):
        horizon = 0.55
        if v < horizon:
            c = mix(sky_top, sky_low, v / horizon)
            d = math.hypot((u - 0.5) * 2.0, (v - horizon) * 3.0)
            if d < 0.32:
                c = mix(sun, c, max(0.0, (d - 0.22) / 0.10))
            return c + (255,)
        t = (v - horizon) / (1 - horizon)
        half = 0.04 + 0.42 * t
        if abs(u - 0.5) < half:
            c = (48, 50, 58)
            if abs(u - 0.5) < 0.006 + 0.02 * t and int((t ** 0.5) * 14) % 2 == 0:
                c = (240, 230, 200)
            if half - abs(u - 0.5) < 0.01 + 0.02 * t:
                c = (220, 220, 220)
            return c + (255,)
        return mix(ground, (20, 20, 24), t) + (255,)
    return pixel


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "data/confighost/ads2018/promo")
    out.mkdir(parents=True, exist_ok=True)
    png(out / "menu_ad.png", 480, 270, scene((24, 20, 60), (250, 120, 60), (255, 220, 120), (60, 40, 50)))
    looks = {
        "night_rider.png": ((6, 8, 30), (40, 60, 140), (200, 220, 255), (20, 30, 50)),
        "desert_dash.png": ((120, 170, 230), (250, 210, 150), (255, 250, 220), (200, 150, 90)),
        "coast_cruise.png": ((60, 150, 230), (170, 220, 250), (255, 255, 230), (40, 120, 110)),
    }
    for name, colours in looks.items():
        png(out / name, 256, 256, scene(*colours))


if __name__ == "__main__":
    main()
