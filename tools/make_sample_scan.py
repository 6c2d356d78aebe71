#!/usr/bin/env python3
"""Writes the bundled sample scan: OUTDIR/sample.pts with its .edg, .trg and
.ppm sidecars.

The scan is what a stereo camera 1.5 units in front of a gently domed,
rippled sheet would measure: a 160 x 120 grid of image points (one every
fourth pixel of a 640 x 480 picture) in camera coordinates (x right, y down,
z away from the camera), with a few holes where no match was found, edges
along the grid and two triangles per complete grid cell. Each point's colour
is sampled from the picture at its pixel. The output is the same bytes on
every run.

Usage: make_sample_scan.py OUTDIR
"""

import math
import os
import sys

IMAGE_COLS = 640
IMAGE_ROWS = 480
GRID_COLS = 160
GRID_ROWS = 120
PIXEL_STEP = 4
FOCAL_PIXELS = 600.0
TIME_STAMP = "12.5"

# Regions of the picture where the stereo match failed: (row, col, radius).
HOLES = [(330, 440, 38), (130, 170, 24), (250, 300, 9)]


def picture_pixel(row, col):
    """The camera picture: a warm and a cool checker of 40-pixel squares,
    darkened by rings about the picture's centre and brightened towards the
    top, so that the texture's orientation is plain to see."""
    square = ((row // 40) + (col // 40)) % 2
    if square:
        base = (200, 120, 60)
    else:
        base = (70, 130, 190)
    dr = row - IMAGE_ROWS / 2
    dc = col - IMAGE_COLS / 2
    ring = 0.75 + 0.25 * math.cos(math.hypot(dr, dc) / 18.0)
    light = 0.8 + 0.2 * (1.0 - row / IMAGE_ROWS)
    # A red frame marks the picture's top-left corner.
    if row < 24 and col < 24:
        return (230, 30, 30)
    return tuple(min(255, max(0, int(round(c * ring * light)))) for c in base)


def write_picture(path):
    data = bytearray()
    for row in range(IMAGE_ROWS):
        for col in range(IMAGE_COLS):
            data.extend(picture_pixel(row, col))
    with open(path, "wb") as f:
        f.write(b"P6\n# time = %s\n%d %d\n255\n" % (TIME_STAMP.encode(), IMAGE_COLS, IMAGE_ROWS))
        f.write(data)


def is_matched(row, col):
    for hole_row, hole_col, radius in HOLES:
        if (row - hole_row) ** 2 + (col - hole_col) ** 2 < radius * radius:
            return False
    return True


def surface_point(row, col):
    """The point seen at a pixel: on the ray through it, at the depth of a
    dome whose middle is nearest the camera, with a faint ripple."""
    xn = (col - IMAGE_COLS / 2) / (IMAGE_COLS / 2)
    yn = (row - IMAGE_ROWS / 2) / (IMAGE_ROWS / 2)
    z = 1.4 + 0.12 * (xn * xn + yn * yn) + 0.02 * math.sin(3.0 * math.pi * xn) * math.cos(
        2.0 * math.pi * yn
    )
    x = (col - IMAGE_COLS / 2) / FOCAL_PIXELS * z
    y = (row - IMAGE_ROWS / 2) / FOCAL_PIXELS * z
    return x, y, z


def main(argv):
    if len(argv) != 2 or argv[1].startswith("-"):
        # Anything that looks like an option is a request for help, never a
        # folder to write into.
        wants_help = len(argv) == 2 and argv[1] in ("-h", "--help")
        (sys.stdout if wants_help else sys.stderr).write(__doc__)
        return 0 if wants_help else 64
    out_dir = argv[1]
    os.makedirs(out_dir, exist_ok=True)
    base = os.path.join(out_dir, "sample.")

    write_picture(base + "ppm")

    index = {}  # (grid row, grid col) -> point index
    lines = ["# Tornesk sample scan: x y z red green blue row column\n"]
    for gi in range(GRID_ROWS):
        for gj in range(GRID_COLS):
            row = gi * PIXEL_STEP + PIXEL_STEP // 2
            col = gj * PIXEL_STEP + PIXEL_STEP // 2
            if not is_matched(row, col):
                continue
            x, y, z = surface_point(row, col)
            red, green, blue = picture_pixel(row, col)
            index[(gi, gj)] = len(index)
            lines.append(
                "%.6f %.6f %.6f %d %d %d %d %d\n" % (x, y, z, red, green, blue, row, col)
            )
    with open(base + "pts", "w", newline="\n") as f:
        f.writelines(lines)

    edges = []
    triangles = []
    for gi in range(GRID_ROWS):
        for gj in range(GRID_COLS):
            a = index.get((gi, gj))
            right = index.get((gi, gj + 1))
            down = index.get((gi + 1, gj))
            diagonal = index.get((gi + 1, gj + 1))
            if a is not None and right is not None:
                edges.append("%d %d\n" % (a, right))
            if a is not None and down is not None:
                edges.append("%d %d\n" % (a, down))
            if None not in (a, right, down, diagonal):
                # Both wound so that (b - a) x (c - a) points away from the
                # camera, as in the camera's own meshes.
                triangles.append("%d %d %d\n" % (a, right, down))
                triangles.append("%d %d %d\n" % (right, diagonal, down))
    with open(base + "edg", "w", newline="\n") as f:
        f.writelines(edges)
    with open(base + "trg", "w", newline="\n") as f:
        f.writelines(triangles)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
