#!/usr/bin/python3
"""How far an alignment matrix is from the truth of a generated pair.

    alignment_error.py FIRST.pts TRUTH.txt MATRIX.txt [SIZE]

Prints the angle of the turn between the two matrices in degrees and the
distance between the places they put the first scan's centroid, as a share
of SIZE (default: the diagonal of the first scan's bounding box).
"""
import math
import sys

import numpy as np


def main():
    first, truth_path, matrix_path = sys.argv[1:4]
    points = np.loadtxt(first, usecols=(0, 1, 2)) if len(sys.argv) < 5 else None
    truth = np.loadtxt(truth_path)
    matrix = np.loadtxt(matrix_path)
    if points is not None:
        size = float(np.linalg.norm(points.max(axis=0) - points.min(axis=0)))
        centroid = points.mean(axis=0)
    else:
        size = float(sys.argv[4])
        centroid = np.zeros(3)
    turn = matrix[:3, :3] @ truth[:3, :3].T
    cosine = max(-1.0, min(1.0, (np.trace(turn) - 1.0) / 2.0))
    skew = np.array([turn[2, 1] - turn[1, 2], turn[0, 2] - turn[2, 0], turn[1, 0] - turn[0, 1]])
    angle = math.degrees(math.atan2(np.linalg.norm(skew) / 2.0, cosine))
    place = lambda m: m[:3, :3] @ centroid + m[:3, 3]
    shift = float(np.linalg.norm(place(matrix) - place(truth))) / size
    print(f"angle error: {angle:.3g} degrees")
    print(f"shift error: {shift:.3g} of the size")


if __name__ == "__main__":
    main()
