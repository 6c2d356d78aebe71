#!/usr/bin/env python3
"""Differential test of tornesk-export against oracle.py.

Makes many small random scans (seeded, so every run makes the same ones):
point files that mix the four line forms with junk, long, NUL-holding,
CRLF and oddly spelt lines; edge and triangle files with out-of-range,
overflowing and degenerate indices; pictures with and without a time stamp,
some unreadable; sidecars sometimes missing. Each scan goes through
tornesk-export with --info and all four exports, in the "C" locale and in a
comma-decimal one (made effective by a preloaded setlocale, as GTK does in
the viewer), and everything it prints and writes is compared byte for byte
with the oracle. The error paths (missing point file, output into a
missing folder, a full disk, nothing to export) are checked for their exit
codes and messages, and every VRML file must pass a strict syntax check.

    check_cli.py --binary build/normal/cli/tornesk-export [--cases 60] [--seed 1]
                 [--keep DIR]
"""

import argparse
import concurrent.futures
import os
import random
import re
import shutil
import stat
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import oracle  # noqa: E402

COMMA_LOCALE = "de_DE.UTF-8"

# Disagreements that are understood and reported to the lead but not yet
# fixed on the C++ side, as {case feature: reason}. A failing case that
# carries one of these features is printed as a known disagreement and does
# not fail the run; remove the entry once the fix lands.
EXPECTED_TO_FIX = {}

# tornesk-export itself never adopts the environment's locale, but the
# viewer does (GTK sets it at start-up) and shares the readers and writers.
# Preloading this makes the program start as the viewer does, so that the
# comma-decimal runs test something.
LOCALE_SHIM = b"""#include <locale.h>
__attribute__((constructor)) static void adopt_environment_locale(void) { setlocale(LC_ALL, ""); }
"""

# ---------------------------------------------------------------------------
# Scan generation


class Case:
    def __init__(self, number, directory):
        self.number = number
        self.directory = directory
        self.features = set()
        self.material = []  # extra command-line options
        self.pts = None

    def path(self, extension):
        return os.path.join(self.directory, "scan." + extension)

    def __str__(self):
        return "case %d (%s)" % (self.number, self.directory)


ODD_NUMBERS = [
    (b"+1.5", "sign"),
    (b".5", "bare-fraction"),
    (b"5.", "bare-point"),
    (b"1e3", "exponent"),
    (b"-2.5E-2", "exponent"),
    (b"0x1.8p1", "hex"),
    (b"-0X1P-2", "hex"),
    (b"-0", "negative-zero"),
    (b"000012.50", "leading-zeros"),
    (b"1e", "dangling-exponent"),
    (b"2e+", "dangling-exponent"),
    (b"inf", "non-finite"),
    (b"-Infinity", "non-finite"),
    (b"nan", "non-finite"),
    (b"NAN", "non-finite"),
    (b"1e400", "overflow"),
    (b"-1e400", "overflow"),
    (b"1e-400", "underflow"),
    (b"4.9e-324", "subnormal"),
    (b"nan(12)", "non-finite"),
    (b"0x", "bad-hex"),
    (b"infinit", "bad-word"),
    (b"12345678901234567890123", "long-integer"),
    (b"0.1000000000000000055511151231257827", "long-fraction"),
]

SEPARATORS = [b" ", b" ", b" ", b"\t", b"  ", b" \t ", b"\v", b"\f"]
LINE_ENDS = [b"\n"] * 8 + [b"\r\n", b"\r\n"]


def number_text(rng, value):
    style = rng.randrange(6)
    if style == 0:
        text = "%.*f" % (rng.randrange(0, 8), value)
    elif style == 1:
        text = "%.*e" % (rng.randrange(0, 10), value)
    elif style == 2:
        text = "%g" % value
    elif style == 3:
        text = repr(value)
    elif style == 4:
        text = "%.17g" % value
    else:
        text = str(int(value)) if abs(value) < 1e15 else repr(value)
    return text.encode("ascii")


def maybe_odd(rng, text, case, chance=0.04):
    if rng.random() < chance:
        odd, feature = rng.choice(ODD_NUMBERS)
        case.features.add(feature)
        return odd
    return text


def halfway_intensity(rng):
    """An intensity whose scaled value lies next to a rounding boundary of
    the six printed decimals, so that only the exact scaling prints right."""
    return 255.0 * (rng.randrange(1000000) + 0.5) / 1e6


def point_values(rng, scale, count, duplicates):
    if duplicates and rng.random() < 0.3:
        return rng.choice(duplicates)[:count]  # a point measured twice
    values = [rng.uniform(-1.0, 1.0) * scale for _ in range(3)]
    values += [rng.choice([rng.randrange(256), rng.uniform(0, 255), halfway_intensity(rng)])
               for _ in range(3)]  # fmt: skip
    if rng.random() < 0.05:
        values[3] = rng.choice([300.0, -5.0, 1000.5])
    values += [rng.uniform(0, 1023), rng.uniform(0, 1023), rng.uniform(-9, 9)]
    duplicates.append(values)
    return values[:count]


def point_line(rng, case, scale, duplicates):
    count = rng.choice([3, 3, 4, 5, 6, 6, 7, 8, 8, 9])
    values = point_values(rng, scale, count, duplicates)
    texts = [maybe_odd(rng, number_text(rng, v), case) for v in values]
    sep = rng.choice(SEPARATORS)
    if rng.random() < 0.7:
        line = sep.join(texts)
    else:  # mixed separators, and some after the last number
        line = b"".join(t + rng.choice(SEPARATORS) for t in texts)
    if rng.random() < 0.1:
        line = rng.choice([b" ", b"\t", b"   "]) + line
    if rng.random() < 0.08:
        line += rng.choice([b" abc", b"x", b";", b" # note", b",7"])
        case.features.add("trailing-text")
    return line


JUNK_LINES = [
    (b"", "blank-line"),
    (b"   \t ", "blank-line"),
    (b"# a comment", "text-line"),
    (b"abc 1 2 3", "text-line"),
    (b"1 2", "two-numbers"),
    (b"1 2 x 4", "broken-line"),
    (b"1,2,3", "comma-line"),
    (b"1;2;3", "comma-line"),
    (b"\x00 1 2 3", "nul-byte"),
    (b"1 2\x00 3", "nul-byte"),
    (b"1 2 3\x00 4 5 6", "nul-byte"),
    (b"- 1 2 3", "broken-line"),
    (b"\xef\xbb\xbf1 2 3", "byte-order-mark"),
    (b"1\xa02 3 4", "high-byte"),
    (b"1 2 3 \xff\xfe", "high-byte"),
    (b"0x1p99999 1 2", "overflow"),
    (b"0x1p-1075 1e-5000 -0x0.0000000000001p-1022", "underflow"),
]


def long_line(rng, case, scale, duplicates):
    """A line over 511 characters, cut by the reader into pieces."""
    case.features.add("long-line")
    first = point_line(rng, case, scale, duplicates)
    second = point_line(rng, case, scale, duplicates)
    kind = rng.randrange(3)
    if kind == 0:  # a second point begins exactly where the first piece ends
        pad = max(1, 511 - len(first))
        return first + b" " * pad + second
    if kind == 1:  # a number straddles the cut
        pad = max(1, 509 - len(first))
        return first + b" " * pad + b"12345" + b" 6 7"
    return b" " * rng.randrange(505, 530) + second  # exactly 511 or 510 bytes, and more


def point_file(rng, case):
    # At 1e9 and more every last bit of the centring shows in the six
    # printed decimals; the tiny and huge scales under- and overflow the
    # squares in the normals' lengths.
    scale = rng.choice([1.0, 1.0, 100.0, 1e-3, 1e5, 1e9, 1e12, 1e-120, 1e100])
    if scale in (1e-120, 1e100):
        case.features.add("extreme-scale")
    lines = []
    duplicates = []
    for _ in range(rng.randrange(0, 40)):
        r = rng.random()
        if r < 0.12:
            text, feature = rng.choice(JUNK_LINES)
            case.features.add(feature)
            lines.append(text)
        elif r < 0.16:
            lines.append(long_line(rng, case, scale, duplicates))
        else:
            lines.append(point_line(rng, case, scale, duplicates))
    ends = [rng.choice(LINE_ENDS) for _ in lines]
    if b"\r\n" in ends:
        case.features.add("crlf")
    if lines and rng.random() < 0.15:
        ends[-1] = b""
        case.features.add("no-final-newline")
    if lines and rng.random() < 0.04:
        ends[rng.randrange(len(ends))] = b"\r"
        case.features.add("bare-cr")
    return b"".join(l + e for l, e in zip(lines, ends))


def index_text(rng, case, n):
    r = rng.random()
    if r < 0.85 and n > 0:
        return str(rng.randrange(n)).encode()
    choices = [
        (str(n), "index-too-big"),
        ("-1", "negative-index"),
        (str(4294967296 + rng.randrange(max(n, 1))), "index-overflow"),
        ("2147483648", "index-overflow"),
        ("-2147483649", "index-overflow"),
        ("99999999999999999999999", "index-overflow"),
        ("+" + str(rng.randrange(max(n, 1))), "index-sign"),
        ("0" + str(rng.randrange(max(n, 1))), "index-leading-zero"),
    ]
    text, feature = rng.choice(choices)
    case.features.add(feature)
    return text.encode()


INDEX_JUNK = [
    (b"", "blank-line"),
    (b"# edges", "text-line"),
    (b"1,2,3", "comma-line"),
    (b"5-6", "joined-indices"),
    (b"1+2+0", "joined-indices"),
    (b"x 1 2", "text-line"),
    (b"1 \x002 0", "nul-byte"),
    (b"1.5 2 0", "fraction-index"),
    (b"1\xa02 0", "high-byte"),
    (b"\xef\xbb\xbf0 1 2", "byte-order-mark"),
]


def index_file(rng, case, n, width):
    lines = []
    corner_pool = []
    for _ in range(rng.randrange(0, 25)):
        r = rng.random()
        if r < 0.1:
            text, feature = rng.choice(INDEX_JUNK)
            case.features.add(feature)
            lines.append(text)
            continue
        if width == 3 and n > 0 and r < 0.2:
            a = rng.randrange(n)
            corners = rng.choice([(a, a, (a + 1) % n), (a, (a + 1) % n, a)])
            lines.append(b"%d %d %d" % corners)
            case.features.add("degenerate-triangle")
            continue
        if width == 3 and n > 2 and r < 0.24:
            a, b, c = rng.sample(range(n), 3)
            lines.append(b"%d %d %d" % (a, b, c))
            lines.append(b"%d %d %d" % (a, c, b))  # opposite normals cancel at all three corners
            case.features.add("opposite-triangles")
            continue
        if width == 3 and corner_pool and r < 0.3:
            lines.append(rng.choice(corner_pool))  # the same triangle once more
            case.features.add("repeated-triangle")
            continue
        sep = rng.choice(SEPARATORS)
        line = sep.join(index_text(rng, case, n) for _ in range(width))
        if rng.random() < 0.1:
            line = b"  " + line
        if rng.random() < 0.1:
            line += rng.choice([b" 9", b" extra", b"\t7 8"])
            case.features.add("trailing-text")
        if rng.random() < 0.04:
            line = b" " * 520 + line
            case.features.add("long-line")
        corner_pool.append(line)
        lines.append(line)
    ends = [rng.choice(LINE_ENDS) for _ in lines]
    if lines and rng.random() < 0.2:
        ends[-1] = b""
    return b"".join(l + e for l, e in zip(lines, ends))


# First comment lines; only the first three hold a time stamp.
TIME_COMMENTS = [
    b"# time = %s\n",
    b"#time=%s\n",
    b"#   time   =  %s\r\n",
    b"# Time = %s\n",
    b"# taken at time = %s\n",
    b"# camera 2\n",
]


def ppm_file(rng, case):
    cols, rows = rng.randrange(1, 5), rng.randrange(1, 4)
    text_form = rng.random() < 0.5
    out = b"P3" if text_form else b"P6"
    out += rng.choice([b"\n", b" ", b"\n\n"])
    if rng.random() < 0.7:
        fmt = rng.choice(TIME_COMMENTS)
        t = rng.choice(
            [rng.uniform(0, 2e9), rng.uniform(-1000, 0), 12.5, 0.25, 1700000000.123456, 3.0]
        )
        stamp = rng.choice(["%.6f" % t, "%.3f" % t, repr(t), "%d" % int(t), "%.6e" % t])
        if rng.random() < 0.2:  # beyond what 32-bit whole seconds hold
            stamp = rng.choice(["nan", "inf", "1e20", "-1e20", "2147483648", "-2147483648.5",
                                "2147483647.999", "-2147483648", "0x10.8"])  # fmt: skip
            case.features.add("time-stamp-bounds")
        out += fmt.replace(b"%s", stamp.encode())
        case.features.add("time-stamp")
    maximum = 255
    broken = rng.random() < 0.2
    breakage = (
        rng.choice(["magic", "max-256", "zero-width", "negative-height", "word", "truncated",
                    "negative-maximum"])  # fmt: skip
        if broken
        else None
    )
    if breakage:
        case.features.add("ppm-" + breakage)
    if breakage == "magic":
        out = b"P5" + out[2:]
    if breakage == "max-256":
        maximum = 256
    if breakage == "negative-maximum":
        maximum = -5
    width_text = b"0" if breakage == "zero-width" else str(cols).encode()
    height_text = {"word": b"rows", "negative-height": b"-2"}.get(breakage, str(rows).encode())
    between = b"\n# made by hand\n" if rng.random() < 0.3 else b" "
    out += width_text + between + height_text + b"\n" + str(maximum).encode()
    samples = [rng.randrange(256) for _ in range(rows * cols * 3)]
    if breakage == "truncated":
        samples = samples[:-1]
    if text_form:
        out += b"\n" + b" ".join(str(s).encode() for s in samples) + b"\n"
    else:
        out += rng.choice([b"\n", b" ", b"\r\n"]) + bytes(samples)
    return out


MATERIAL_VALUES = ["0", "1", "0.5", "0.25", "0.1", "0.3333", "0.7071", "1e-3", "0.9999999", "0.2"]


def make_case(number, root, seed):
    rng = random.Random(seed * 100003 + number)
    directory = os.path.join(root, "case%03d" % number)
    os.makedirs(directory)
    case = Case(number, directory)
    extension = "points" if rng.random() < 0.1 else "pts"
    case.pts = case.path(extension)
    with open(case.pts, "wb") as f:
        f.write(point_file(rng, case))
    with open(case.pts, "rb") as f:
        n = len(oracle.read_point_file(f.read()).points)
    for width, suffix in ((2, "edg"), (3, "trg")):
        if rng.random() < 0.85:
            with open(oracle.sidecar_path(case.pts, suffix), "wb") as f:
                f.write(index_file(rng, case, n, width))
        else:
            case.features.add("missing-" + suffix)
    if rng.random() < 0.8:
        with open(oracle.sidecar_path(case.pts, "ppm"), "wb") as f:
            f.write(ppm_file(rng, case))
    if rng.random() < 0.5:
        case.material = [
            "--transparency", rng.choice(MATERIAL_VALUES),
            "--ambient", rng.choice(MATERIAL_VALUES),
            "--diffuse", ",".join(rng.choice(MATERIAL_VALUES) for _ in range(3)),
            "--shininess", rng.choice(MATERIAL_VALUES),
        ]  # fmt: skip
    return case


def case_material(case):
    options = dict(zip(case.material[::2], case.material[1::2]))
    red, green, blue = options.get("--diffuse", "1,1,1").split(",")
    values = [options.get("--transparency", "0"), options.get("--ambient", "1"), red, green, blue,
              options.get("--shininess", "0")]  # fmt: skip
    return oracle.Material(*(oracle.parse_float32(v) for v in values))


# ---------------------------------------------------------------------------
# VRML syntax


class VrmlError(Exception):
    pass


VRML_FLOAT = re.compile(rb"[+-]?(([0-9]+\.?)|([0-9]*\.[0-9]+))([eE][+-]?[0-9]+)?$")
VRML_INT = re.compile(rb"[+-]?[0-9]+$")

# The node types our world uses, with the VRML 2.0 type of each field.
VRML_NODES = {
    b"Transform": {b"rotation": "SFRotation", b"children": "MFNode"},
    b"Shape": {b"geometry": "SFNode", b"appearance": "SFNode"},
    b"IndexedFaceSet": {
        b"solid": "SFBool", b"ccw": "SFBool", b"coordIndex": "MFInt32",
        b"coord": "SFNode", b"color": "SFNode", b"normal": "SFNode",
    },  # fmt: skip
    b"Coordinate": {b"point": "MFVec3f"},
    b"Color": {b"color": "MFColor"},
    b"Normal": {b"vector": "MFVec3f"},
    b"Appearance": {b"material": "SFNode"},
    b"Material": {
        b"transparency": "SFFloat", b"ambientIntensity": "SFFloat",
        b"diffuseColor": "SFColor", b"shininess": "SFFloat",
    },  # fmt: skip
}
SCALAR_WIDTH = {"SFFloat": 1, "SFColor": 3, "SFRotation": 4}


class VrmlParser:
    """A strict reader of the VRML 2.0 subset that the export writes."""

    def __init__(self, data):
        header = b"#VRML V2.0 utf8"
        if not data.startswith(header + b"\n"):
            raise VrmlError("missing header line")
        body = re.sub(rb"#[^\n]*", b" ", data[len(header) :])
        # Commas are white space in VRML; brackets and braces stand alone.
        self.tokens = re.sub(rb"([\[\]{}])", rb" \1 ", body.replace(b",", b" ")).split()
        self.pos = 0
        self.nodes = {}

    def next(self):
        if self.pos >= len(self.tokens):
            raise VrmlError("unexpected end of file")
        token = self.tokens[self.pos]
        self.pos += 1
        return token

    def expect(self, token):
        got = self.next()
        if got != token:
            raise VrmlError("expected %r, got %r" % (token, got))

    def number(self, pattern):
        token = self.next()
        if not pattern.match(token):
            raise VrmlError("not a number: %r" % token)
        return float(token)

    def parse(self):
        self.node()
        if self.pos != len(self.tokens):
            raise VrmlError("text after the last node: %r" % self.tokens[self.pos])
        return self.nodes

    def node(self):
        name = self.next()
        if name not in VRML_NODES:
            raise VrmlError("unknown node %r" % name)
        if name in self.nodes:
            raise VrmlError("node %r twice" % name)
        fields = VRML_NODES[name]
        values = {}
        self.expect(b"{")
        while self.tokens[self.pos : self.pos + 1] != [b"}"]:
            field = self.next()
            if field not in fields:
                raise VrmlError("%r has no field %r" % (name, field))
            if field in values:
                raise VrmlError("field %r of %r twice" % (field, name))
            values[field] = self.value(fields[field])
        self.expect(b"}")
        self.nodes[name] = values

    def value(self, kind):
        if kind == "SFNode":
            return self.node()
        if kind == "SFBool":
            token = self.next()
            if token not in (b"TRUE", b"FALSE"):
                raise VrmlError("not a boolean: %r" % token)
            return token == b"TRUE"
        if kind in SCALAR_WIDTH:
            return [self.number(VRML_FLOAT) for _ in range(SCALAR_WIDTH[kind])]
        self.expect(b"[")
        items = []
        while self.tokens[self.pos : self.pos + 1] != [b"]"]:
            if kind == "MFNode":
                self.node()
            else:
                items.append(self.number(VRML_INT if kind == "MFInt32" else VRML_FLOAT))
        self.expect(b"]")
        if kind in ("MFVec3f", "MFColor") and len(items) % 3:
            raise VrmlError("%s list of %d numbers" % (kind, len(items)))
        return items


def check_vrml(data, point_count):
    """Problems of one exported world: errors, and warnings for values that
    are legal for us but that a strict VRML browser may refuse."""
    errors, warnings = [], []
    try:
        nodes = VrmlParser(data).parse()
    except VrmlError as error:
        return ["VRML syntax: %s" % error], warnings
    for name in (b"Transform", b"Shape", b"IndexedFaceSet", b"Coordinate", b"Color", b"Normal",
                 b"Appearance", b"Material"):  # fmt: skip
        if name not in nodes:
            errors.append("VRML: no %s node" % name.decode())
    if errors:
        return errors, warnings
    for name, field in ((b"Coordinate", b"point"), (b"Color", b"color"), (b"Normal", b"vector")):
        count = len(nodes[name].get(field, [])) // 3
        if count != point_count:
            errors.append(
                "VRML: %s has %d entries for %d points" % (field.decode(), count, point_count)
            )
    indices = nodes[b"IndexedFaceSet"].get(b"coordIndex", [])
    if len(indices) % 4 or any(indices[i] != -1 for i in range(3, len(indices), 4)):
        errors.append("VRML: coordIndex is not a list of triangles each ended by -1")
    elif any(not 0 <= indices[i] < point_count for i in range(len(indices)) if i % 4 != 3):
        errors.append("VRML: coordIndex names a point that does not exist")
    if any(not 0.0 <= c <= 1.0 for c in nodes[b"Color"].get(b"color", [])):
        warnings.append("VRML: a colour outside 0..1 (the point file held an intensity outside 0..255)")
    material = nodes[b"Material"]
    for field in (b"transparency", b"ambientIntensity", b"diffuseColor", b"shininess"):
        if any(not 0.0 <= v <= 1.0 for v in material.get(field, [0.0])):
            errors.append("VRML: material %s outside 0..1" % field.decode())
    return errors, warnings


# ---------------------------------------------------------------------------
# Running and comparing


def first_difference(expected, got):
    """A short description of where two byte strings first differ."""
    limit = min(len(expected), len(got))
    at = next((i for i in range(limit) if expected[i] != got[i]), limit)
    line = expected.count(b"\n", 0, at) + 1
    start = max(0, at - 40)
    return "first difference at byte %d (line %d): expected %r, got %r (sizes %d, %d)" % (
        at, line, expected[start : at + 60], got[start : at + 60], len(expected), len(got),
    )  # fmt: skip


def build_locale_shim(root):
    """The preload library that sets the locale, or None without a compiler."""
    source = os.path.join(root, "locale_shim.c")
    library = os.path.join(root, "locale_shim.so")
    with open(source, "wb") as f:
        f.write(LOCALE_SHIM)
    compiler = shutil.which("cc") or shutil.which("gcc") or shutil.which("clang")
    if compiler is None:
        return None
    result = subprocess.run([compiler, "-shared", "-fPIC", "-o", library, source],
                            capture_output=True)  # fmt: skip
    return library if result.returncode == 0 else None


LOCALE_SHIM_PATH = None


def run(binary, arguments, locale):
    env = dict(os.environ, LC_ALL=locale, LANG=locale)
    if locale != "C" and LOCALE_SHIM_PATH:
        env["LD_PRELOAD"] = LOCALE_SHIM_PATH
        # The sanitizer runtime wants to be first; the shim needs none of it.
        env["ASAN_OPTIONS"] = ":".join(
            filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"])
        )
    return subprocess.run([binary] + arguments, capture_output=True, env=env, timeout=60)


def compare_info(expected, stdout):
    problems = []
    got = {}
    for line in stdout.decode("utf-8", "replace").splitlines():
        key, sep, value = line.partition(": ")
        if sep:
            got[key] = value
    for key, value in expected:
        if key not in got:
            problems.append("info: no %r line" % key)
        elif key == "centroid":
            try:
                numbers = tuple(float(v) for v in got[key].split())
            except ValueError:
                numbers = None
            if numbers is None or [repr(v) for v in numbers] != [repr(v) for v in value]:
                wanted = " ".join(map(repr, value))
                problems.append("info centroid: expected %s, got %s" % (wanted, got[key]))
        elif got[key] != value:
            problems.append("info %s: expected %r, got %r" % (key, value, got[key]))
    return problems


def compare_file(label, expected, path):
    if not os.path.exists(path):
        return ["%s: not written" % label]
    with open(path, "rb") as f:
        got = f.read()
    return [] if got == expected else ["%s: %s" % (label, first_difference(expected, got))]


def check_case(binary, case, locale):
    """Problems and warnings of one scan in one locale."""
    scan = oracle.Scan(case.pts)
    problems, warnings = [], []
    outputs = {name: os.path.join(case.directory, "%s-out.%s" % (locale, name))
               for name in ("wrl", "pts.txt", "faces.txt", "raw")}  # fmt: skip
    for path in outputs.values():
        if os.path.exists(path):
            os.remove(path)
    expected_files = [
        ("--vrml", outputs["wrl"], lambda: oracle.vrml(scan, case_material(case))),
        ("--rhino-points", outputs["pts.txt"], lambda: oracle.rhino_points(scan)),
        ("--rhino-faces", outputs["faces.txt"], lambda: oracle.rhino_faces(scan)),
        ("--raw", outputs["raw"], lambda: oracle.raw(scan)),
    ]
    if oracle.has_triangles(scan):
        runs = [(["--info"], expected_files, 0)]
    else:
        # Rhino points need only points; the other three need triangles.
        points_ready = oracle.has_points(scan)
        runs = [(["--info"], expected_files[1:2] if points_ready else [], 0)]
        refused = [expected_files[0]] + expected_files[2:]
        if not points_ready:
            refused.append(expected_files[1])
        runs.append(([], refused, 2))
    for options, files, code in runs:
        arguments = list(options) + case.material
        for option, path, _ in files:
            arguments += [option, path]
        result = run(binary, arguments + [case.pts], locale)
        where = "tornesk-export " + " ".join(arguments + [case.pts])
        if result.returncode != code:
            problems.append("%s: exit code %d, expected %d; stderr %r"
                            % (where, result.returncode, code, result.stderr[-300:]))  # fmt: skip
        if code == 2:
            if b"No data to export" not in result.stdout + result.stderr:
                problems.append("%s: no \"No data to export\" message" % where)
            problems += ["%s: written although there was nothing to export" % p
                         for _, p, _ in files if os.path.exists(p)]  # fmt: skip
            continue
        if "--info" in options:
            problems += compare_info(oracle.info(scan), result.stdout)
        for option, path, make in files:
            expected = make()
            problems += compare_file(option, expected, path)
            if option == "--vrml" and os.path.exists(path):
                with open(path, "rb") as f:
                    errors, notes = check_vrml(f.read(), len(scan.cloud.points))
                problems += errors
                warnings += notes
    return problems, warnings


def check_error_paths(binary, root):
    """Exit codes and messages that no random scan reaches."""
    problems = []
    directory = os.path.join(root, "errors")
    os.makedirs(directory)
    pts = os.path.join(directory, "scan.pts")
    with open(pts, "wb") as f:
        f.write(b"0 0 0\n1 0 0\n0 1 0\n")
    with open(os.path.join(directory, "scan.trg"), "wb") as f:
        f.write(b"0 1 2\n")
    options = ["--vrml", "--rhino-points", "--rhino-faces", "--raw"]
    full_disk = os.path.exists("/dev/full") and stat.S_ISCHR(os.stat("/dev/full").st_mode)
    if not full_disk:
        print("warning: /dev/full is not a character device here; full-disk checks skipped")

    def expect(arguments, wanted, message, label):
        result = run(binary, arguments, "C")
        if wanted is None and result.returncode == 0:
            problems.append("%s: exit code 0, expected a failure" % label)
        elif wanted is not None and result.returncode != wanted:
            problems.append("%s: exit code %d, expected %d" % (label, result.returncode, wanted))
        if message and message.encode() not in result.stdout + result.stderr:
            problems.append("%s: no %r message" % (label, message))

    expect(["--info", os.path.join(directory, "missing.pts")], 1, "Could not open file",
           "missing point file")  # fmt: skip
    for option in options:
        target = os.path.join(directory, "no-such-folder", "out")
        expect([option, target, pts], 1, "Could not open file", option + " into a missing folder")
        if full_disk:
            # Through a link of our own: a program that replaced its target
            # instead of writing into it must not take the device with it,
            # as the tests may run as root.
            link = os.path.join(directory, "full-" + option.strip("-"))
            os.symlink("/dev/full", link)
            expect([option, link, pts], None, None, option + " onto a full disk")
            if not os.path.islink(link):
                problems.append("%s onto a full disk: the output link was replaced by a file"
                                % option)  # fmt: skip
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--cases", type=int, default=60)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="make the scans in this folder and keep them")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args(argv)
    if not os.access(args.binary, os.X_OK):
        print("check_cli: %s is not an executable" % args.binary)
        return 1
    if args.keep:
        if os.path.exists(args.keep) and os.listdir(args.keep):
            print("check_cli: %s is not empty" % args.keep)
            return 1
        os.makedirs(args.keep, exist_ok=True)
    root = args.keep or tempfile.mkdtemp(prefix="tornesk-oracle-")
    try:
        global LOCALE_SHIM_PATH
        LOCALE_SHIM_PATH = build_locale_shim(root)
        if not oracle.SCANNER.has_locale(COMMA_LOCALE):
            print("warning: the locale %s is not installed; its runs test the \"C\" locale"
                  % COMMA_LOCALE)  # fmt: skip
        if LOCALE_SHIM_PATH is None:
            print("warning: no C compiler for the locale shim; %s runs keep the C library's"
                  " \"C\" locale" % COMMA_LOCALE)  # fmt: skip
        cases = [make_case(i, root, args.seed) for i in range(args.cases)]
        jobs = [(case, locale) for case in cases for locale in ("C", COMMA_LOCALE)]
        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            results = list(pool.map(lambda job: check_case(args.binary, *job), jobs))
        failures = known = 0
        noted = {}
        for (case, locale), (problems, warnings) in zip(jobs, results):
            expected_to_fix = sorted(case.features & EXPECTED_TO_FIX.keys())
            for warning in warnings:
                noted.setdefault(warning, []).append(case.number)
            if not problems:
                continue
            if expected_to_fix:
                known += 1
                reasons = "; ".join("%s: %s" % (f, EXPECTED_TO_FIX[f]) for f in expected_to_fix)
                label = "known disagreement, expected to fix (%s)" % reasons
            else:
                failures += 1
                label = "FAIL"
            features = ", ".join(sorted(case.features))
            print("%s: %s, LC_ALL=%s, features: %s" % (label, case, locale, features))
            for problem in problems[:8]:
                print("    " + problem)
        for warning, numbers in noted.items():
            numbers = sorted(set(numbers))
            listed = " ".join(map(str, numbers[:10])) + (" ..." if len(numbers) > 10 else "")
            print("warning: %s, in %d cases: %s" % (warning, len(numbers), listed))
        error_problems = check_error_paths(args.binary, root)
        for problem in error_problems:
            print("FAIL: " + problem)
        failures += len(error_problems)
        print("%d scans in %d runs: %d failed, %d known disagreements" % (
            len(cases), len(jobs), failures, known))  # fmt: skip
        return 1 if failures else 0
    finally:
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
