#!/usr/bin/python3
"""The yardstick of the alignment benchmark: Open3D's point-to-plane ICP on
the same pair of point files, as one whole process.

    open3d_align.py FIRST.pts SECOND.pts OUT.txt --distance D [--iterations N]

Reads both files as plain "x y z" lines, estimates the second scan's normals
from its 20 nearest neighbours, runs registration_icp from the identity with
the fixed correspondence distance D and writes the 4x4 that carries FIRST onto
SECOND as four lines of four numbers. Prints rms, fitness and iterations.
"""
import argparse

import numpy as np
import open3d as o3d


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("first")
    parser.add_argument("second")
    parser.add_argument("out")
    parser.add_argument("--distance", type=float, required=True)
    parser.add_argument("--iterations", type=int, default=30)
    args = parser.parse_args()

    source = o3d.io.read_point_cloud(args.first, format="xyz")
    target = o3d.io.read_point_cloud(args.second, format="xyz")
    target.estimate_normals(o3d.geometry.KDTreeSearchParamKNN(knn=20))
    reg = o3d.pipelines.registration
    result = reg.registration_icp(
        source, target, args.distance, np.eye(4),
        reg.TransformationEstimationPointToPlane(),
        reg.ICPConvergenceCriteria(max_iteration=args.iterations))
    np.savetxt(args.out, result.transformation, fmt="%.17g")
    print(f"rms: {result.inlier_rmse}")
    print(f"overlap: {result.fitness}")


if __name__ == "__main__":
    main()
