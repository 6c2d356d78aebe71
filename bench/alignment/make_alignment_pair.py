#!/usr/bin/python3
"""Makes a pair of scans of one surface for the alignment benchmark.

The surface is a bumpy height field about SIZE across, seen as a stereo camera
sees it: a grid of samples, noisy along all three axes, far from the origin.
The second scan covers the right-hand part of the field, the first the left;
OVERLAP of the first scan's points lie over the second. The first scan is then
carried off by the inverse of a known motion, so that the motion (written to
truth.txt as four lines of four numbers, column vectors) carries the first
scan's file coordinates back onto the second's.

    make_alignment_pair.py OUT_DIR [--points N] [--overlap F] [--noise F]
                           [--turn DX DY DZ] [--shift F] [--seed S] [--copy]

--copy makes the second scan the very samples of the first (before the move),
for the exact case: full overlap, no noise, every point with a partner.
"""
import argparse
import math
import os

import numpy as np

SIZE = 300.0
ORIGIN = np.array([120.0, -40.0, 880.0])


def height(x, y):
    """Bumps of several sizes and no symmetry, in the units of SIZE."""
    u = x / SIZE
    v = y / SIZE
    return SIZE * (0.06 * np.sin(2 * math.pi * 1.3 * u) * np.cos(2 * math.pi * 0.9 * v)
                   + 0.03 * np.sin(7.0 * u + 4.0 * v)
                   + 0.01 * np.sin(2 * math.pi * 6.0 * u) * np.sin(2 * math.pi * 5.0 * v)
                   + 0.05 * u * u - 0.02 * u * v)


def sample(x_from, x_to, rows, columns, offset, noise, rng):
    xs = x_from + (np.arange(columns) + 0.5 + offset) * (x_to - x_from) / columns
    ys = (np.arange(rows) + 0.5 + offset) * SIZE / rows
    x, y = np.meshgrid(xs, ys)
    points = np.stack([x.ravel(), y.ravel(), height(x, y).ravel()], axis=1)
    points += rng.normal(0.0, noise, points.shape)
    return points + ORIGIN


def rotation(dx, dy, dz):
    def turn(degrees, i, j):
        r = np.eye(3)
        a = math.radians(degrees)
        r[i, i] = r[j, j] = math.cos(a)
        r[i, j] = -math.sin(a)
        r[j, i] = math.sin(a)
        return r
    return turn(dx, 1, 2) @ turn(dy, 2, 0) @ turn(dz, 0, 1)


def write_points(path, points):
    np.savetxt(path, points, fmt="%.6f")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir")
    parser.add_argument("--points", type=int, default=1000000, help="points of each scan")
    parser.add_argument("--overlap", type=float, default=0.7)
    parser.add_argument("--noise", type=float, default=0.001, help="share of the size")
    parser.add_argument("--turn", type=float, nargs=3, default=[3.0, -4.0, 2.5])
    parser.add_argument("--shift", type=float, default=0.03, help="share of the size")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--copy", action="store_true")
    args = parser.parse_args()

    rng = np.random.default_rng(args.seed)
    side = int(round(math.sqrt(args.points)))
    noise = args.noise * SIZE
    # The first scan spans [0, SIZE]; the second starts where the overlap
    # begins and reaches as far again, each with the same point density.
    start = (1.0 - args.overlap) * SIZE
    first = sample(0.0, SIZE, side, side, 0.0, noise, rng)
    second = first.copy() if args.copy else sample(start, start + SIZE, side, side, 0.5, noise, rng)

    truth = np.eye(4)
    truth[:3, :3] = rotation(*args.turn)
    direction = np.array([0.6, -0.5, 0.62])
    truth[:3, 3] = args.shift * SIZE * direction / np.linalg.norm(direction)
    # Turn about the middle of the first scan, as a hand alignment would.
    middle = first.mean(axis=0)
    truth[:3, 3] += middle - truth[:3, :3] @ middle
    inverse = np.linalg.inv(truth)
    moved = first @ inverse[:3, :3].T + inverse[:3, 3]

    os.makedirs(args.out_dir, exist_ok=True)
    write_points(os.path.join(args.out_dir, "first.pts"), moved)
    write_points(os.path.join(args.out_dir, "second.pts"), second)
    with open(os.path.join(args.out_dir, "truth.txt"), "w") as out:
        for row in truth:
            out.write(" ".join(repr(float(v)) for v in row) + "\n")


if __name__ == "__main__":
    main()
