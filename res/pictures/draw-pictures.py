#!/usr/bin/env python3
# Draws the module's pictures beside this script: the tool cursors as 32 x 32 monochrome .cur
# files (a small crosshair at the top left, the hotspot at its centre 7, 6, and a picture of the
# tool's shape at the bottom right; the pencil's hotspot is its tip 11, 20; black figures with a
# white edge, transparent elsewhere), the new category's picture, category.bmp, and the frame of
# every symbol picture, frame.bmp. Run it again after changing a picture; the build reads the
# files it wrote.
import os
import struct

SIZE = 32


def line(points, x0, y0, x1, y1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        points.add((round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps)))


def rectangle(points, x0, y0, x1, y1, filled):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if filled or x in (x0, x1) or y in (y0, y1):
                points.add((x, y))


def ellipse(points, cx, cy, rx, ry, filled):
    for y in range(cy - ry, cy + ry + 1):
        for x in range(cx - rx, cx + rx + 1):
            d = ((x - cx) / (rx + 0.5)) ** 2 + ((y - cy) / (ry + 0.5)) ** 2
            inner = ((x - cx) / max(rx - 0.5, 0.5)) ** 2 + ((y - cy) / max(ry - 0.5, 0.5)) ** 2
            if d <= 1 and (filled or inner >= 1):
                points.add((x, y))


def polygon(points, corners, filled):
    for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
        line(points, x0, y0, x1, y1)
    if filled:
        for y in range(SIZE):
            xs = sorted(x for (x, py) in points if py == y)
            if xs:
                for x in range(xs[0], xs[-1] + 1):
                    points.add((x, y))


def crosshair(points):
    line(points, 1, 6, 13, 6)
    line(points, 7, 0, 7, 12)


def picture(name):
    p = set()
    if name != 135:
        crosshair(p)
    if name == 122:
        line(p, 16, 28, 28, 16)
    elif name in (124, 126):
        rectangle(p, 15, 18, 29, 28, name == 126)
    elif name in (128, 130):
        ellipse(p, 22, 23, 7, 5, name == 130)
    elif name == 133:
        for a, b in (((15, 28), (19, 17)), ((19, 17), (24, 25)), ((24, 25), (29, 15))):
            line(p, *a, *b)
    elif name in (134, 141):
        polygon(p, [(16, 28), (15, 20), (22, 15), (29, 19), (27, 28)], name == 141)
    elif name == 135:
        line(p, 11, 20, 26, 5)
        line(p, 13, 20, 28, 5)
        line(p, 11, 18, 11, 20)
        line(p, 11, 20, 13, 20)
        line(p, 26, 5, 28, 7)
    elif name == 136:
        rectangle(p, 15, 16, 29, 29, False)
        for y in (19, 22, 25):
            line(p, 17, y, 27, y)
    elif name in (137, 138):
        ellipse(p, 22, 22, 6, 6, name == 138)
    elif name in (139, 140):
        rectangle(p, 16, 16, 28, 28, name == 140)
    elif name == 142:
        line(p, 22, 15, 22, 28)
        line(p, 18, 18, 26, 18)
        ellipse(p, 22, 14, 1, 1, False)
        line(p, 16, 25, 22, 29)
        line(p, 28, 25, 22, 29)
    elif name == 145:
        rectangle(p, 15, 16, 29, 29, False)
        rectangle(p, 17, 18, 27, 27, False)
        polygon(p, [(18, 26), (21, 21), (24, 24), (26, 22), (26, 26)], True)
    return p


def cursor_file(name, hotspot):
    black = picture(name)
    # A white edge around the figure, so it shows on dark and light ground alike.
    white = set()
    for (x, y) in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                q = (x + dx, y + dy)
                if q not in black and 0 <= q[0] < SIZE and 0 <= q[1] < SIZE:
                    white.add(q)
    xor_rows, and_rows = [], []
    for y in range(SIZE - 1, -1, -1):  # bottom-up rows
        xor_bits = and_bits = 0
        for x in range(SIZE):
            bit = 1 << (31 - x)
            if (x, y) in white:
                xor_bits |= bit
            elif (x, y) not in black:
                and_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, 2 * SIZE, 1, 1, 0, 0, 0, 0, 2, 0)
    image = header + struct.pack('<II', 0x000000, 0xFFFFFF) + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1) + struct.pack(
        '<BBBBHHII', SIZE, SIZE, 2, 0, hotspot[0], hotspot[1], len(image), 22)
    return directory + image


here = os.path.dirname(os.path.abspath(__file__))
for cursor in (122, 124, 126, 128, 130, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 145):
    hotspot = (11, 20) if cursor == 135 else (7, 6)
    with open(os.path.join(here, 'tool%d.cur' % cursor), 'wb') as out:
        out.write(cursor_file(cursor, hotspot))


def category_bitmap():
    # The picture of a new category that has none of its own: a folder, 64 x 64, 24 bits.
    width = height = 64
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up rows
        row = b''
        for x in range(width):
            colour = (255, 255, 255)
            if 14 <= y <= 20 and 6 <= x <= 28:
                colour = (70, 150, 230)      # the tab
            if 20 <= y <= 54 and 6 <= x <= 58:
                colour = (90, 170, 240)      # the body
            if (y in (20, 54) and 6 <= x <= 58) or (x in (6, 58) and 20 <= y <= 54):
                colour = (40, 90, 150)       # its edge
            row += bytes((colour[2], colour[1], colour[0]))
        rows.append(row)
    pixels = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def frame_bitmap():
    # The frame every symbol picture is drawn into: 64 x 64 white, a one-pixel black edge.
    width = height = 64
    rows = []
    for y in range(height):
        rows.append(b''.join(b'\0\0\0' if x in (0, width - 1) or y in (0, height - 1)
                             else b'\xff\xff\xff' for x in range(width)))
    pixels = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


with open(os.path.join(here, 'category.bmp'), 'wb') as out:
    out.write(category_bitmap())
with open(os.path.join(here, 'frame.bmp'), 'wb') as out:
    out.write(frame_bitmap())
