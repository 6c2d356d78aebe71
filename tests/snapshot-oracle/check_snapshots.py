#!/usr/bin/env python3
"""Snapshots of tornesk-export against snapshot_oracle.py.

Makes small random scans (seeded, so every run makes the same ones): point
files that mix the line forms with lines that give no point, some far off
the origin, some with a second cloud, some with edges; renders each with
tornesk-export --snapshot and checks the picture:

- every point the oracle expects has a pixel of its expected colour within
  one pixel of where it should land (each channel within 3/255);
- every pixel at least 3 pixels away from every expected point and edge
  holds the background colour;
- each shown edge covers the pixels a quarter, half and three quarters of
  the way along it.

The first mismatch is printed with the scan, the point, its expected place
and colour and what the picture holds there. Exit status 0 when all agree,
1 on a mismatch, 77 (skipped) when the binary finds no usable OpenGL.

    check_snapshots.py --binary build/normal/cli/tornesk-export [--cases 20]
                       [--seed 1] [--keep DIR]
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

# The tests run from the build tree: leave no byte code in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_reader  # noqa: E402
import snapshot_oracle as oracle  # noqa: E402

EXIT_NO_OPENGL = 70
EXIT_SKIPPED = 77
LEAK_CHECKER_CRASH = b"LeakSanitizer has encountered a fatal error"
TOLERANCE = 3.0
FAR = 3  # pixels at least this far from everything drawn must be background
BORDER = 1.0  # points this close to the picture's edge may be clipped either way

SIZES = [(320, 240), (256, 192), (301, 227), (200, 150)]
ODD_SIZES = [(300, 140), (160, 260), (257, 100)]
DEFAULT_SIZE = (800, 600)
LIGHT_CHOICES = [("0",), ("2",), ("1", "3"), ("ambient", "0"), ("ambient", "0", "1", "2", "3")]
JUNK_LINES = [b"", b"   ", b"# scan of the test bench", b"1 2 x 4", b"0.5 0.25", b"abc 1 2 3"]
SEPARATORS = [b" ", b" ", b"\t", b"  ", b" \t"]


# ---------------------------------------------------------------------------
# Scans


class Case:
    def __init__(self, number, directory):
        self.number = number
        self.directory = directory
        self.options = oracle.SceneOptions()
        self.arguments = []
        self.second = False
        self.features = []

    def path(self, name):
        return os.path.join(self.directory, name)

    def command(self, binary):
        command = [binary, "--snapshot", self.path("snapshot.png")] + self.arguments
        if self.second:
            command += ["--second", self.path("second.pts")]
        return command + [self.path("scan.pts")]

    def __str__(self):
        return "case %d [%s]" % (self.number, ", ".join(self.features))


def number_text(rng, value):
    form = rng.randrange(4)
    if form == 0:
        text = "%.6f" % value
    elif form == 1:
        text = "%.9g" % value
    elif form == 2:
        text = "%.7e" % value
    else:
        text = repr(value)
    return text.encode("ascii")


def rounded(rng, value):
    """The value as it will be read back from the text written for it."""
    text = number_text(rng, value)
    return float(text), text


def intensity(rng):
    if rng.random() < 0.03:
        return rng.choice([300.0, -40.0, 255.5])  # intensities outside 0..255 are kept
    if rng.random() < 0.2:
        return round(rng.uniform(0, 255), 2)
    return float(rng.randrange(256))


def point_line(rng, texts, with_color):
    """A line with the position texts and, when asked, a colour in one of
    the forms that carry one."""
    values = list(texts)
    if with_color:
        form = rng.choice([4, 5, 6, 7, 8, 9])
        if form in (4, 5):
            values.append(number_text(rng, intensity(rng)))
        else:
            values += [number_text(rng, intensity(rng)) for _ in range(3)]
        if form >= 8:
            values += [b"%d" % rng.randrange(1024), b"%d" % rng.randrange(1024)]
        values += [b"%d" % rng.randrange(256) for _ in range(form - len(values))]
    line = values[0]
    for value in values[1:]:
        line += rng.choice(SEPARATORS) + value
    if rng.random() < 0.05:
        line += b" # trailing text"
    return rng.choice([b"", b"", b" ", b"\t"]) + line


def write_point_file(rng, path, positions, color_share):
    """Writes positions with junk lines between them; returns the positions
    as they will be read."""
    line_end = b"\r\n" if rng.random() < 0.2 else b"\n"
    lines = []
    read_back = []
    for position in positions:
        while rng.random() < 0.08:
            lines.append(rng.choice(JUNK_LINES))
        texts = []
        values = []
        for coordinate in position:
            value, text = rounded(rng, coordinate)
            values.append(value)
            texts.append(text)
        read_back.append(tuple(values))
        lines.append(point_line(rng, texts, rng.random() < color_share))
    lines += [rng.choice(JUNK_LINES) for _ in range(rng.randrange(3))]
    with open(path, "wb") as stream:
        stream.write(b"".join(line + line_end for line in lines))
    return read_back


class Spreader:
    """Places points where they land apart from each other and inside the
    picture, judged with the projection the scan will be drawn with."""

    def __init__(self, options, centre):
        self.matrix = oracle.pose_matrix(oracle.GLOBAL_TRANSLATION, oracle.GLOBAL_ROTATION, centre)
        self.projection = oracle.Projection(options.width, options.height)
        self.taken = set()
        self.margin = 12

    def pixel(self, position):
        window = self.projection.window(oracle.transform(self.matrix, position))
        if window is None:
            return None
        x, y = window
        if not (
            self.margin <= x <= self.projection.width - self.margin
            and self.margin <= y <= self.projection.height - self.margin
        ):
            return None
        return self.projection.pixel(window)

    def free(self, pixel):
        return pixel is not None and pixel not in self.taken

    def take(self, pixel):
        column, row = pixel
        for dc in range(-FAR, FAR + 1):
            for dr in range(-FAR, FAR + 1):
                self.taken.add((column + dc, row + dr))

    def occupy(self, position):
        pixel = self.pixel(position)
        if pixel is not None:
            self.take(pixel)

    def spread(self, rng, count, offset, half_sizes):
        positions = []
        for _ in range(count * 20):
            if len(positions) == count:
                break
            position = tuple(o + rng.uniform(-h, h) for o, h in zip(offset, half_sizes))
            pixel = self.pixel(position)
            if self.free(pixel):
                self.take(pixel)
                positions.append(position)
        return positions


def centred(positions):
    count = len(positions)
    mean = [sum(p[axis] for p in positions) / count for axis in range(3)]
    return [tuple(p[axis] - mean[axis] for axis in range(3)) for p in positions]


def write_edge_file(rng, path, count):
    lines = []
    for _ in range(rng.randrange(4, 25)):
        lines.append(b"%d %d" % (rng.randrange(count), rng.randrange(count)))
        if rng.random() < 0.3:
            # Lines that must add no edge: out of range, negative, no white space.
            lines.append(
                rng.choice(
                    [
                        b"%d %d" % (rng.randrange(count), count),
                        b"-1 %d" % rng.randrange(count),
                        b"%d,%d" % (rng.randrange(count), rng.randrange(count)),
                        b"edge",
                    ]
                )
            )
    with open(path, "wb") as stream:
        stream.write(b"".join(line + b"\n" for line in lines))


def choose_features(rng, number):
    """The kind of scene a case draws; the first few cases are fixed so that
    every kind is there whatever the number of cases."""
    fixed = {
        0: {"background": (0.2, 0.4, 0.6)},
        1: {"size": ODD_SIZES[0], "color": True},
        2: {"size": ODD_SIZES[1], "second": True},
        3: {"second": True, "points": False},
        4: {"color": True, "second": True},
        5: {"lights": ("0",), "color": True},
        6: {"edges": True},
        7: {"edges": True, "points": False, "second": True},
        8: {"empty": True, "second": True},
        9: {"size": DEFAULT_SIZE, "second": True, "second_empty": True, "color": True},
    }
    features = {
        "size": rng.choice(ODD_SIZES if rng.random() < 0.25 else SIZES),
        "points": rng.random() < 0.9,
        "color": rng.random() < 0.5,
        "edges": rng.random() < 0.15,
        "second": rng.random() < 0.35,
        "lights": rng.choice(LIGHT_CHOICES) if rng.random() < 0.2 else ("ambient",),
        "background": rng.choice([(0.0, 0.0, 0.0), (0.2, 0.4, 0.6), (1.0, 0.5, 0.0, 0.5)])
        if rng.random() < 0.3
        else (0.0, 0.0, 0.0, 0.0),
        "offset": rng.choice([0.0, 0.0, 1.0, 500.0, 20000.0]),
        "empty": False,
        "second_empty": False,
    }
    features.update(fixed.get(number, {}))
    if features["edges"]:
        features["color"] = False  # lines between coloured points blend their colours
    return features


def describe(features):
    names = ["%dx%d" % features["size"]]
    for name in ("points", "color", "edges", "second", "second_empty", "offset", "empty"):
        if features[name]:
            names.append(name)
    if not features["points"]:
        names.append("points hidden")
    if features["lights"] != ("ambient",):
        names.append("lights " + ",".join(features["lights"]))
    if any(features["background"]):
        names.append("background " + ",".join("%g" % c for c in features["background"]))
    return names


def make_case(number, seed, directory):
    rng = random.Random("%d/%d" % (seed, number))
    features = choose_features(rng, number)
    case = Case(number, directory)
    case.features = describe(features)
    width, height = features["size"]
    show = ["points"] if features["points"] else []
    show += [name for name in ("color", "edges") if features[name]]
    background = tuple(features["background"]) + (0.0,) * (4 - len(features["background"]))
    case.options = oracle.SceneOptions(
        width, height, show or ["color"], features["lights"], background
    )
    case.arguments = []
    if features["size"] != DEFAULT_SIZE:
        case.arguments += ["--size", "%dx%d" % (width, height)]
    if show != ["points"] or rng.random() < 0.5:
        case.arguments += ["--show", ",".join(show or ["color"])]
    if features["lights"] != ("ambient",):
        case.arguments += ["--lights", ",".join(features["lights"])]
    if any(features["background"]):
        case.arguments += ["--background", ",".join("%g" % c for c in features["background"])]

    # The second cloud is not centred: where it lies moves the rotation centre.
    second = []
    if features["second"]:
        case.second = True
        offset = tuple(rng.uniform(-0.25, 0.25) for _ in range(3))
        half = (0.4, 0.3, 0.3)
        second_centre = tuple(o * 0.5 for o in offset)
        count = 0 if features["second_empty"] else rng.randrange(10, 120)
        second = Spreader(case.options, second_centre).spread(rng, count, offset, half)
        second = write_point_file(rng, case.path("second.pts"), second, 0.5)
    centre = (0.0, 0.0, 0.0)
    if second:
        mean = [sum(p[axis] for p in second) / len(second) for axis in range(3)]
        centre = tuple(m * 0.5 for m in mean)
    spreader = Spreader(case.options, centre)
    for position in second:
        spreader.occupy(position)

    first = []
    if not features["empty"]:
        first = spreader.spread(rng, rng.randrange(20, 300), (0.0, 0.0, 0.0), (0.55, 0.45, 0.4))
        first = centred(first)
    # The file may lie far from the origin: the viewer centres it.
    shift = tuple(rng.uniform(-1.0, 1.0) * features["offset"] for _ in range(3))
    first = [tuple(p + s for p, s in zip(position, shift)) for position in first]
    write_point_file(rng, case.path("scan.pts"), first, 0.8 if features["color"] else 0.3)
    if features["edges"] and first:
        write_edge_file(rng, case.path("scan.edg"), len(first))
    return case


# ---------------------------------------------------------------------------
# Checks


class Mismatch(Exception):
    pass


def near_border(scene, point):
    x, y = point.window
    return (
        x < BORDER
        or y < BORDER
        or x > scene.projection.width - BORDER
        or y > scene.projection.height - BORDER
    )


def neighbourhood(picture, pixel, radius=1):
    column, row = pixel
    cells = []
    for r in range(row - radius, row + radius + 1):
        for c in range(column - radius, column + radius + 1):
            if 0 <= c < picture.width and 0 <= r < picture.height:
                cells.append(((c, r), picture.rgb(c, r)))
    return cells


def show_cells(cells):
    return "; ".join("(%d,%d) %s" % (c, r, rgb) for (c, r), rgb in cells)


def show_color(color):
    return "(%s)" % ",".join("%.1f" % channel for channel in color)


def check_points(scene, picture):
    checked = 0
    for point in scene.points:
        if point.hidden or near_border(scene, point):
            continue
        cells = neighbourhood(picture, point.pixel)
        if not any(oracle.same_color(rgb, point.color, TOLERANCE) for _, rgb in cells):
            raise Mismatch(
                "%s: expected colour %s at column %d, row %d"
                " (GL window x %.3f, y %.3f from the bottom); the picture has there: %s"
                % (
                    point.describe(),
                    show_color(point.color),
                    point.pixel[0],
                    point.pixel[1],
                    point.window[0],
                    point.window[1],
                    show_cells(cells),
                )
            )
        checked += 1
    return checked


def check_edges(scene, picture):
    for segment in scene.segments:
        for fraction, pixel in segment.samples:
            cells = neighbourhood(picture, pixel)
            if not any(oracle.same_color(rgb, scene.white, TOLERANCE) for _, rgb in cells):
                raise Mismatch(
                    "edge %d: expected colour %s %.2f of the way along it, at column %d,"
                    " row %d; the picture has there: %s"
                    % (
                        segment.index,
                        show_color(scene.white),
                        fraction,
                        pixel[0],
                        pixel[1],
                        show_cells(cells),
                    )
                )


def drawn_mask(scene):
    """True where something may be drawn: near an expected point or edge."""
    width, height = scene.projection.width, scene.projection.height
    mask = [bytearray(width) for _ in range(height)]

    def mark(column, row):
        for r in range(max(0, row - FAR + 1), min(height, row + FAR)):
            start, end = max(0, column - FAR + 1), min(width, column + FAR)
            if start < end:
                mask[r][start:end] = b"\1" * (end - start)

    for point in scene.points:
        mark(*point.pixel)
    for segment in scene.segments:
        (x0, y0), (x1, y1) = segment.ends
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for step in range(steps + 1):
            t = step / steps
            mark(*scene.projection.pixel((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)))
    return mask


def nearest_point(scene, column, row):
    best = None
    for point in scene.points:
        distance = max(abs(point.pixel[0] - column), abs(point.pixel[1] - row))
        if best is None or distance < best[0]:
            best = (distance, point)
    return best


def unlike_background(picture, background):
    """(column, row) of the pixels that are not exactly the quantised
    background, found a run of pixels at a time."""
    run = 16
    channels = picture.channels
    plain = bytes(int(round(channel)) for channel in background) + b"\xff" * (channels - 3)
    plain_run = plain * run
    size = run * channels
    for row, line in enumerate(picture.rows):
        for start in range(0, len(line), size):
            if line[start : start + size] != plain_run:
                end = min(picture.width, (start + size) // channels)
                for column in range(start // channels, end):
                    yield column, row


def check_background(scene, picture):
    background = scene.background
    mask = drawn_mask(scene)
    for column, row in unlike_background(picture, background):
        if mask[row][column]:
            continue
        rgb = picture.rgb(column, row)
        if not oracle.same_color(rgb, background, TOLERANCE):
            message = "pixel (%d,%d) is %s where the background %s was expected" % (
                column,
                row,
                rgb,
                show_color(background),
            )
            nearest = nearest_point(scene, column, row)
            if nearest is not None:
                message += "; the nearest expected point, %d pixels away, is the %s at (%d,%d)" % (
                    nearest[0],
                    nearest[1].describe(),
                    nearest[1].pixel[0],
                    nearest[1].pixel[1],
                )
            raise Mismatch(message)


def run_case(case, binary):
    """None when the picture agrees, a message when it does not, or the
    string "no-opengl"."""
    command = case.command(binary)
    result = subprocess.run(command, capture_output=True, timeout=120)
    if result.returncode != 0 and LEAK_CHECKER_CRASH in result.stderr:
        # Now and then, on a busy machine, the sanitizer build's leak checker
        # itself crashes at exit while it stops Mesa's threads; that says
        # nothing about the program, so the snapshot is drawn again.
        result = subprocess.run(command, capture_output=True, timeout=120)
    if result.returncode == EXIT_NO_OPENGL:
        return "no-opengl"
    if result.returncode != 0:
        return "%s: tornesk-export exited with %d: %s\n  command: %s" % (
            case,
            result.returncode,
            result.stderr.decode(errors="replace").strip(),
            " ".join(command),
        )
    second = case.path("second.pts") if case.second else None
    scene = oracle.expected_scene(case.options, case.path("scan.pts"), second)
    try:
        picture = png_reader.read_png(case.path("snapshot.png"))
        if (picture.width, picture.height) != (case.options.width, case.options.height):
            raise Mismatch(
                "the picture is %dx%d, not %dx%d"
                % (picture.width, picture.height, case.options.width, case.options.height)
            )
        case.checked = check_points(scene, picture)
        check_edges(scene, picture)
        check_background(scene, picture)
    except (Mismatch, ValueError) as error:
        return "%s: %s\n  rotation centre %s\n  command: %s" % (
            case,
            error,
            tuple("%.6g" % c for c in scene.centre),
            " ".join(command),
        )
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--cases", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="copy the scans of failing cases into this folder")
    arguments = parser.parse_args()

    root = tempfile.mkdtemp(prefix="tornesk-snapshots-")
    try:
        cases = []
        for number in range(arguments.cases):
            directory = os.path.join(root, "case%03d" % number)
            os.mkdir(directory)
            cases.append(make_case(number, arguments.seed, directory))
        workers = min(len(cases), os.cpu_count() or 2) or 1
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            outcomes = list(pool.map(lambda case: run_case(case, arguments.binary), cases))
        if "no-opengl" in outcomes:
            print("skipped: tornesk-export finds no usable OpenGL")
            return EXIT_SKIPPED
        failures = [(case, outcome) for case, outcome in zip(cases, outcomes) if outcome]
        if failures:
            print(
                "%d of %d snapshots disagree with the oracle; the first:"
                % (len(failures), len(cases))
            )
            print(failures[0][1])
            for case, _ in failures[1:]:
                print("  also %s" % case)
            if arguments.keep:
                for case, _ in failures:
                    shutil.copytree(
                        case.directory,
                        os.path.join(arguments.keep, os.path.basename(case.directory)),
                        dirs_exist_ok=True,
                    )
            return 1
        points = sum(getattr(case, "checked", 0) for case in cases)
        print("%d snapshots agree with the oracle (%d points checked)" % (len(cases), points))
        return 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
