#!/usr/bin/env python3
"""A second, independent reading of a scan: what tornesk-export must print.

Given a point file (and its .edg, .trg and .ppm sidecars), this computes the
summary that --info prints and the bytes of the VRML, Rhino point, Rhino face
and RAW exports. It is written from the file formats alone, in plain Python,
so that check_cli.py can compare the C++ program against it.

Numbers in the point and index files are defined by what the C library's
sscanf accepts, so the real glibc sscanf does the scanning, under a "C"
locale object of this thread, whatever the environment's locale says.
Python floats are IEEE doubles and Python's '%f' rounds exactly as C's does,
so every arithmetic step below is the one the C++ program must take, in the
same order.

Run it on its own to write the expected files:
    oracle.py [--info] [--vrml F] [--rhino-points F] [--rhino-faces F]
              [--raw F] [--transparency X] [--ambient X] [--diffuse R,G,B]
              [--shininess X] POINTFILE
"""

import argparse
import ctypes
import math
import struct
import sys
from fractions import Fraction

LINE_BUFFER = 512  # every text file is read through fgets with this size
COMMENT_BUFFER = 250  # the PPM's first comment line
TOKEN_BUFFER = 512  # one PPM header word or text sample
COLOUR_SCALE = 0.00392156862745098  # the double nearest 1/255
C_WHITE_SPACE = b" \t\n\v\f\r"  # isspace() in the "C" locale
INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1

PLAIN, GREY, COLOUR, IMAGE = "plain", "grey", "colour", "image"

# ---------------------------------------------------------------------------
# The C library's sscanf under the "C" locale


class CScanner:
    """Calls glibc's sscanf with this thread switched to the "C" locale."""

    _LC_ALL_MASK = 0x1FBF  # every LC_*_MASK of glibc but LC_ALL itself

    def __init__(self):
        self._libc = ctypes.CDLL("libc.so.6", use_errno=True)
        self._libc.newlocale.restype = ctypes.c_void_p
        self._libc.newlocale.argtypes = [ctypes.c_int, ctypes.c_char_p, ctypes.c_void_p]
        self._libc.uselocale.restype = ctypes.c_void_p
        self._libc.uselocale.argtypes = [ctypes.c_void_p]
        self._c_locale = self._libc.newlocale(self._LC_ALL_MASK, b"C", None)
        if not self._c_locale:
            raise OSError("newlocale(\"C\") failed")

    def has_locale(self, name):
        """Whether the C library can load the named locale."""
        loaded = self._libc.newlocale(self._LC_ALL_MASK, name.encode(), None)
        if loaded:
            self._libc.freelocale(ctypes.c_void_p(loaded))
        return bool(loaded)

    def scan(self, text, fmt, kind, count):
        """sscanf(text, fmt, ...) with count outputs of the ctypes type kind.

        text is cut at its first NUL, as the C string it is to sscanf.
        Gives (sscanf's result, the values it stored)."""
        text = text.split(b"\0", 1)[0]
        outputs = [kind() for _ in range(count)]
        previous = self._libc.uselocale(self._c_locale)
        try:
            result = self._libc.sscanf(
                ctypes.c_char_p(text), ctypes.c_char_p(fmt), *[ctypes.byref(o) for o in outputs]
            )
        finally:
            self._libc.uselocale(previous)
        return result, [o.value for o in outputs]


SCANNER = CScanner()

# ---------------------------------------------------------------------------
# Line reading


def fgets_pieces(data):
    """The pieces that repeated fgets(buffer, 512, file) returns.

    Each piece ends after a newline or after 511 bytes, whichever comes
    first; the last may end at the end of the file. NUL bytes stay in."""
    pieces = []
    start = 0
    limit = LINE_BUFFER - 1
    while start < len(data):
        newline = data.find(b"\n", start, start + limit)
        end = start + limit if newline < 0 else newline + 1
        end = min(end, len(data))
        pieces.append(data[start:end])
        start = end
    return pieces


def sidecar_path(path, extension):
    """The last three characters of the path replaced, not the extension.
    A path of fewer than three characters has no sidecars (None)."""
    return path[:-3] + extension if len(path) >= 3 else None


# ---------------------------------------------------------------------------
# Point file


POINT_FORMS = [
    (8, b"%lf %lf %lf %lf %lf %lf %lf %lf", IMAGE),
    (6, b"%lf %lf %lf %lf %lf %lf", COLOUR),
    (4, b"%lf %lf %lf %lf", GREY),
    (3, b"%lf %lf %lf", PLAIN),
]


class Point:
    __slots__ = ("kind", "x", "y", "z", "red", "green", "blue", "row", "column")

    def __init__(self, kind, values):
        self.kind = kind
        self.x, self.y, self.z = values[0], values[1], values[2]
        self.red = self.green = self.blue = None
        self.row = self.column = None
        if kind == GREY:
            grey = values[3] * COLOUR_SCALE
            self.red = self.green = self.blue = grey
        elif kind in (COLOUR, IMAGE):
            self.red = values[3] * COLOUR_SCALE
            self.green = values[4] * COLOUR_SCALE
            self.blue = values[5] * COLOUR_SCALE
        if kind == IMAGE:
            self.row, self.column = values[6], values[7]


def classify_piece(piece):
    """The point one piece of a point file makes, or None.

    The forms are tried longest first and the first that converts all its
    numbers wins. A winning form that read an infinity or a NaN makes no
    point at all: such a value would poison the centroid and with it every
    exported coordinate, so the line counts as skipped."""
    for count, fmt, kind in POINT_FORMS:
        result, values = SCANNER.scan(piece, fmt, ctypes.c_double, count)
        if result == count:
            if not all(math.isfinite(v) for v in values):
                return None
            return Point(kind, values)
    return None


class Cloud:
    def __init__(self):
        self.points = []
        self.centroid = [0.0, 0.0, 0.0]
        self.lines_skipped = 0

    def add(self, point):
        self.points.append(point)
        index = len(self.points) - 1
        coords = (point.x, point.y, point.z)
        if index == 0:
            self.centroid = list(coords)
        else:
            n = float(index + 1)
            for axis in range(3):
                self.centroid[axis] = (self.centroid[axis] * (n - 1.0) + coords[axis]) / n

    def center(self):
        cx, cy, cz = self.centroid
        for p in self.points:
            p.x = p.x - cx
            p.y = p.y - cy
            p.z = p.z - cz
        self.centroid = [0.0, 0.0, 0.0]

    def count(self, kind):
        return sum(1 for p in self.points if p.kind == kind)


def read_point_file(data):
    cloud = Cloud()
    for piece in fgets_pieces(data):
        point = classify_piece(piece)
        if point is None:
            cloud.lines_skipped += 1
        else:
            cloud.add(point)
    return cloud


# ---------------------------------------------------------------------------
# Edge and triangle files


def read_index_file(data, width, vertex_count):
    """The qualifying index tuples of an edge (width 2) or triangle (3) file.

    "%d" is scanned as "%lld" so that a number beyond 32 bits is seen for
    what it is and refused as out of range, instead of wrapping into a
    valid-looking index."""
    if data is None:  # a missing sidecar reads as a file without lines
        return []
    fmt = b" ".join([b"%lld"] * width)
    tuples = []
    for piece in fgets_pieces(data):
        result, values = SCANNER.scan(piece, fmt, ctypes.c_longlong, width)
        if result == width and all(0 <= v < vertex_count for v in values):
            tuples.append(tuple(values))
    return tuples


# ---------------------------------------------------------------------------
# Normals


def make_normal(x, y, z):
    """The component constructor followed by Normalize."""
    length = math.sqrt(x * x + y * y + z * z)
    if length == 1.0:
        return (x, y, z)
    if length == 0.0:
        return (1.0, 0.0, 0.0)
    r = 1.0 / length
    return (x * r, y * r, z * r)


def face_normal(pa, pb, pc):
    ax, ay, az = pb.x - pa.x, pb.y - pa.y, pb.z - pa.z
    bx, by, bz = pc.x - pa.x, pc.y - pa.y, pc.z - pa.z
    return make_normal(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx)


class Mesh:
    def __init__(self, cloud, edges, triangles):
        self.vertex_count = len(cloud.points)
        self.edges = edges
        self.triangles = triangles
        self.face_normals = [
            face_normal(cloud.points[a], cloud.points[b], cloud.points[c]) for a, b, c in triangles
        ]
        incident = [[] for _ in range(self.vertex_count)]
        for t, corners in enumerate(triangles):
            for v in corners:  # a triangle naming a vertex twice counts twice
                incident[v].append(t)
        self.vertex_normals = []
        for faces in incident:
            if not faces:
                self.vertex_normals.append(None)
                continue
            sx = sy = sz = 0.0
            for t in faces:
                nx, ny, nz = self.face_normals[t]
                sx += nx
                sy += ny
                sz += nz
            self.vertex_normals.append(make_normal(sx, sy, sz))


# ---------------------------------------------------------------------------
# PPM picture: only its size and time stamp reach the summary


class _Stream:
    """Byte input with fgetc/ungetc/fgets semantics."""

    def __init__(self, data):
        self.data = data
        self.pos = 0

    def getc(self):
        if self.pos >= len(self.data):
            return None
        c = self.data[self.pos]
        self.pos += 1
        return c

    def ungetc(self):
        self.pos -= 1

    def gets(self, size):
        start = self.pos
        newline = self.data.find(b"\n", start, start + size - 1)
        end = start + size - 1 if newline < 0 else newline + 1
        end = min(end, len(self.data))
        self.pos = end
        return self.data[start:end]


def _read_token(stream):
    """Next header word or text sample, or None."""
    while True:
        c = stream.getc()
        if c is None:
            return None
        if c in C_WHITE_SPACE:
            continue
        if c == ord("#"):
            while True:
                d = stream.getc()
                if d is None:
                    return None
                if d == ord("\n"):
                    break
            continue
        break
    token = bytearray([c])
    while True:
        c = stream.getc()
        if c is None or c in C_WHITE_SPACE:
            break
        token.append(c)
        if len(token) >= TOKEN_BUFFER - 1:
            return None
    return bytes(token)


def _atoi(token):
    i = 0
    while i < len(token) and token[i] in C_WHITE_SPACE:
        i += 1
    sign = 1
    if i < len(token) and token[i] in b"+-":
        sign = -1 if token[i] == ord("-") else 1
        i += 1
    value = 0
    while i < len(token) and 48 <= token[i] <= 57:
        value = value * 10 + token[i] - 48
        i += 1
    return sign * value


class Picture:
    def __init__(self, cols, rows, seconds, microseconds):
        self.cols, self.rows = cols, rows
        self.seconds, self.microseconds = seconds, microseconds


def read_ppm(data):
    """The picture's size and time stamp, or None when it cannot be read."""
    stream = _Stream(data)
    if stream.getc() != ord("P"):
        return None
    magic = stream.getc()
    if magic not in (ord("3"), ord("6")):
        return None
    text_form = magic == ord("3")
    comment = b""
    while True:
        c = stream.getc()
        if c is None or c not in C_WHITE_SPACE:
            break
    if c == ord("#"):
        comment = stream.gets(COMMENT_BUFFER)
    elif c is not None:
        stream.ungetc()
    header = []
    for _ in range(3):
        token = _read_token(stream)
        if token is None or _atoi(token) == 0:
            return None
        header.append(_atoi(token))
    cols, rows, maximum = header
    # A size below 1 or beyond 32 bits describes no picture that can be read.
    if maximum > 255 or not (1 <= cols <= INT32_MAX and 1 <= rows <= INT32_MAX):
        return None
    samples = rows * cols * 3
    if text_form:
        for _ in range(samples):
            if _read_token(stream) is None:
                return None
    elif len(data) - stream.pos < samples:
        return None
    seconds = microseconds = 0
    result, values = SCANNER.scan(comment, b" time = %lf", ctypes.c_double, 1)
    # A time that whole seconds of 32 bits cannot hold counts as none.
    if result == 1 and math.isfinite(values[0]) and INT32_MIN <= math.floor(values[0]) <= INT32_MAX:
        t = values[0]
        seconds = int(math.floor(t))
        microseconds = int((t - float(seconds)) * 1000000.0)
    return Picture(cols, rows, seconds, microseconds)


# ---------------------------------------------------------------------------
# Scan


class Scan:
    """What one Open of a point file leaves: the centred cloud, the mesh over
    it and the picture's summary."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.cloud = read_point_file(f.read())
        self.centroid_before_centering = tuple(self.cloud.centroid)
        self.cloud.center()
        n = len(self.cloud.points)
        edges = read_index_file(_read_optional(sidecar_path(path, "edg")), 2, n)
        triangles = read_index_file(_read_optional(sidecar_path(path, "trg")), 3, n)
        self.mesh = Mesh(self.cloud, edges, triangles)
        ppm = _read_optional(sidecar_path(path, "ppm"))
        self.picture = read_ppm(ppm) if ppm is not None else None
        self.path = path


def _read_optional(path):
    if path is None:
        return None
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


# ---------------------------------------------------------------------------
# Summary


def info(scan):
    """The --info lines as (key, value) pairs; the centroid as doubles."""
    picture = scan.picture
    cloud = scan.cloud
    return [
        ("file", scan.path),
        ("points", str(len(cloud.points))),
        ("plain points", str(cloud.count(PLAIN))),
        ("grey points", str(cloud.count(GREY))),
        ("colour points", str(cloud.count(COLOUR))),
        ("image points", str(cloud.count(IMAGE))),
        ("lines skipped", str(cloud.lines_skipped)),
        ("edges", str(len(scan.mesh.edges))),
        ("triangles", str(len(scan.mesh.triangles))),
        ("image", "%dx%d" % (picture.cols, picture.rows) if picture else "none"),
        ("time stamp seconds", str(picture.seconds if picture else 0)),
        ("time stamp microseconds", str(picture.microseconds if picture else 0)),
        ("centroid", scan.centroid_before_centering),
    ]


# ---------------------------------------------------------------------------
# Exports


def c_f(value):
    """C's "%f" of a double, NaN sign included."""
    if math.isnan(value):
        return "-nan" if math.copysign(1.0, value) < 0 else "nan"
    return "%f" % value


def float32(value):
    """A 32-bit float member widened back to double."""
    return struct.unpack("f", struct.pack("f", value))[0]


def parse_float32(text):
    """The float nearest to the decimal text, rounded once (as from_chars
    into a float does), not through a double first."""
    exact = Fraction(text)
    guess = float32(float(exact))
    bits = struct.unpack("I", struct.pack("f", guess))[0]
    best = None
    for candidate_bits in (bits - 1, bits, bits + 1):
        if not 0 <= candidate_bits < 0x7F800000:
            continue
        candidate = struct.unpack("f", struct.pack("I", candidate_bits))[0]
        key = (abs(Fraction(candidate) - exact), candidate_bits & 1)
        if best is None or key < best[0]:
            best = (key, candidate)
    return best[1]


class Material:
    def __init__(self, transparency=0.0, ambient=1.0, red=1.0, green=1.0, blue=1.0, shininess=0.0):
        self.transparency = float32(transparency)
        self.ambient = float32(ambient)
        self.red, self.green, self.blue = float32(red), float32(green), float32(blue)
        self.shininess = float32(shininess)


def _triple(values):
    return "%s %s %s" % tuple(c_f(v) for v in values)


def vrml(scan, material):
    cloud, mesh = scan.cloud, scan.mesh
    out = [
        "#VRML V2.0 utf8\n\n",
        "Transform\n{\n",
        "\trotation 1 0 0 3.14\n",
        "\tchildren\n\t[\n",
        "\t\tShape\n\t\t{\n",
        "\t\t\tgeometry IndexedFaceSet\n\t\t\t{\n",
        "\t\t\t\tsolid FALSE\n",
        "\t\t\t\tccw FALSE\n",
        "\t\t\t\tcoordIndex [",
    ]
    out.append(",".join("".join(" %d," % v for v in t) + " -1" for t in mesh.triangles))
    out += [" ]\n", "\t\t\t\tcoord Coordinate\n\t\t\t\t{\n", "\t\t\t\t\tpoint ["]
    out.append(",".join(" " + _triple((p.x, p.y, p.z)) for p in cloud.points))
    out += [" ]\n", "\t\t\t\t}\n", "\t\t\t\tcolor Color\n\t\t\t\t{\n", "\t\t\t\t\tcolor ["]
    # A point read without colour is shown white, so it is exported white.
    out.append(
        ",".join(
            " " + _triple((1.0, 1.0, 1.0) if p.red is None else (p.red, p.green, p.blue))
            for p in cloud.points
        )
    )
    out += [" ]\n", "\t\t\t\t}\n", "\t\t\t\tnormal Normal\n\t\t\t\t{\n", "\t\t\t\t\tvector ["]
    # A vertex in no triangle has no normal; the list still needs an entry.
    no_normal = (1.0, 0.0, 0.0)
    out.append(",".join(" " + _triple(no_normal if n is None else n) for n in mesh.vertex_normals))
    out += [" ]\n", "\t\t\t\t}\n", "\t\t\t}\n"]
    out += [
        "\t\t\tappearance Appearance\n\t\t\t{\n",
        "\t\t\t\tmaterial Material\n\t\t\t\t{\n",
        "\t\t\t\t\t transparency     %s\n" % c_f(material.transparency),
        "\t\t\t\t\t ambientIntensity %s\n" % c_f(material.ambient),
        "\t\t\t\t\t diffuseColor     %s\n" % _triple((material.red, material.green, material.blue)),
        "\t\t\t\t\t shininess        %s\n" % c_f(material.shininess),
        "\t\t\t\t}\n",
        "\t\t\t}\n",
        "\t\t}\n",
        "\t]\n",
        "}\n",
    ]
    return "".join(out).encode("ascii")


def rhino_points(scan):
    lines = ["Points\n"]
    lines += ["%s,%s,%s\n" % (c_f(p.x), c_f(p.y), c_f(p.z)) for p in scan.cloud.points]
    lines.append("Enter\n")
    return "".join(lines).encode("ascii")


def _corner_points(scan, triangle):
    return [scan.cloud.points[v] for v in triangle]


def rhino_faces(scan):
    out = []
    for t in scan.mesh.triangles:
        out.append("3DFace\n")
        for p in _corner_points(scan, t):
            out.append("%s,%s,%s\n" % (c_f(p.x), c_f(p.y), c_f(p.z)))
        out.append("Enter\n")
    return "".join(out).encode("ascii")


def raw(scan):
    out = ["Object1\n"]
    for t in scan.mesh.triangles:
        values = []
        for p in _corner_points(scan, t):
            values += [c_f(p.x), c_f(p.y), c_f(p.z)]
        out.append(" ".join(values) + "\n")
    return "".join(out).encode("ascii")


def has_points(scan):
    return len(scan.cloud.points) > 0


def has_triangles(scan):
    return len(scan.mesh.triangles) > 0


# ---------------------------------------------------------------------------


def main(argv):
    parser = argparse.ArgumentParser(description="Expected tornesk-export output of a scan.")
    parser.add_argument("--info", action="store_true")
    for name in ("vrml", "rhino-points", "rhino-faces", "raw"):
        parser.add_argument("--" + name)
    parser.add_argument("--transparency", default="0")
    parser.add_argument("--ambient", default="1")
    parser.add_argument("--diffuse", default="1,1,1")
    parser.add_argument("--shininess", default="0")
    parser.add_argument("pointfile")
    args = parser.parse_args(argv)
    try:
        scan = Scan(args.pointfile)
    except OSError:
        print("Could not open file", file=sys.stderr)
        return 1
    if args.info:
        for key, value in info(scan):
            if key == "centroid":
                value = " ".join(repr(v) for v in value)
            print("%s: %s" % (key, value))
    red, green, blue = (parse_float32(v) for v in args.diffuse.split(","))
    material = Material(
        parse_float32(args.transparency),
        parse_float32(args.ambient),
        red,
        green,
        blue,
        parse_float32(args.shininess),
    )
    jobs = [
        (args.vrml, has_triangles, lambda: vrml(scan, material)),
        (args.rhino_points, has_points, lambda: rhino_points(scan)),
        (args.rhino_faces, has_triangles, lambda: rhino_faces(scan)),
        (args.raw, has_triangles, lambda: raw(scan)),
    ]
    status = 0
    for path, ready, make in jobs:
        if not path:
            continue
        if not ready(scan):
            print("No data to export", file=sys.stderr)
            status = 2
            continue
        with open(path, "wb") as f:
            f.write(make())
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
