"""Where the points of a scan land in a snapshot, and in which colour.

An independent reading of how the viewer draws a scan right after a scene
rebuild, written from the behaviour the viewer promises rather than from its
C++ sources, so that check_snapshots.py can hold the two against each other:

- the point file is read line by line (512-byte line buffer), each line gives
  a point when it starts with at least three numbers; grey and colour values
  are scaled by 1/255; the first cloud is centred on its centroid, the second
  cloud keeps its file coordinates;
- the rotation centre is the first cloud's centroid (when its points are
  shown), or the midpoint of that and the second cloud's centroid when a
  second cloud is shown; a cloud that is present but empty counts as the
  origin;
- the global transform is the translation (0, 0, -2) and the rotation
  (0, 180, 180) about that centre, about x, then y, then z; the relative
  transform is zero;
- the projection is gluPerspective(45, width / height, 0.01, 100) over the
  whole picture, and PNG rows run from the top;
- a point is lit by the ambient light (1), the light model's ambient (0.2)
  and, with its current normal left at (0, 0, 1), the directional lights 0
  and 2, which shine on surfaces facing away from the viewer; lights 1 and 3
  shine on the other side and add nothing to a point.
"""

import math
import re

IMAGE_SCALE = 0.00392156862745098  # the double nearest 1/255

FIELD_OF_VIEW = 45.0
NEAR_PLANE = 0.01
FAR_PLANE = 100.0
GLOBAL_TRANSLATION = (0.0, 0.0, -2.0)
GLOBAL_ROTATION = (0.0, 180.0, 180.0)

LIGHT_MODEL_AMBIENT = 0.2
AMBIENT_LIGHT = 1.0
DIRECTIONAL_LIGHTS = {
    0: (-5.0, 5.0, -10.0),
    1: (-5.0, -5.0, 10.0),
    2: (5.0, -5.0, -10.0),
    3: (5.0, 5.0, 10.0),
}
DEFAULT_NORMAL = (0.0, 0.0, 1.0)
MIN_CHECKED_LENGTH = 3.0  # pixels; shorter edges are drawn but not looked for
WHITE = (1.0, 1.0, 1.0)

LINE_BUFFER = 512
C_WHITE_SPACE = b" \t\n\v\f\r"
# The decimal numbers the generator writes; a subset of what strtod takes.
NUMBER = re.compile(rb"[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?")
# "%d %d": each conversion takes every digit it can, so "94,18" is no edge
# (and not 9 and 4).
EDGE_LINE = re.compile(rb"[ \t\n\v\f\r]*([+-]?\d+)(?!\d)[ \t\n\v\f\r]*([+-]?\d+)")


class Point:
    """A point as read: position, and its colour when the line gave one."""

    def __init__(self, position, color, line_number):
        self.position = position
        self.color = color  # None for a line of three numbers
        self.line_number = line_number


class Cloud:
    def __init__(self, points):
        self.points = points

    def centroid(self):
        """The mean position, or the origin for an empty cloud."""
        if not self.points:
            return (0.0, 0.0, 0.0)
        count = len(self.points)
        return tuple(sum(p.position[axis] for p in self.points) / count for axis in range(3))


# ---------------------------------------------------------------------------
# Reading


def line_pieces(data):
    """The pieces fgets hands over with a 512-byte buffer: a line with its
    line end, or 511 bytes of a longer one."""
    pieces = []
    start = 0
    while start < len(data):
        end = data.find(b"\n", start, start + LINE_BUFFER - 1)
        end = start + LINE_BUFFER - 1 if end < 0 else end + 1
        pieces.append(data[start:end])
        start = end
    return pieces


def leading_numbers(piece):
    """The numbers at the start of a line, as successive %lf conversions
    would read them; the line ends for sscanf at a NUL byte."""
    text = piece.split(b"\0", 1)[0]
    numbers = []
    position = 0
    while True:
        while position < len(text) and text[position] in C_WHITE_SPACE:
            position += 1
        match = NUMBER.match(text, position)
        if match is None:
            return numbers
        numbers.append(float(match.group()))
        position = match.end()


def parse_point_line(piece, line_number):
    numbers = leading_numbers(piece)
    if len(numbers) < 3:
        return None
    position = tuple(numbers[:3])
    if len(numbers) >= 6:
        color = tuple(value * IMAGE_SCALE for value in numbers[3:6])
    elif len(numbers) >= 4:
        color = (numbers[3] * IMAGE_SCALE,) * 3
    else:
        color = None
    return Point(position, color, line_number)


def read_point_file(path):
    with open(path, "rb") as stream:
        data = stream.read()
    points = []
    for number, piece in enumerate(line_pieces(data), start=1):
        point = parse_point_line(piece, number)
        if point is not None:
            points.append(point)
    return Cloud(points)


def centre_cloud(cloud):
    """Moves the cloud by its running centroid, kept as points are added."""
    centroid = [0.0, 0.0, 0.0]
    for index, point in enumerate(cloud.points):
        if index == 0:
            centroid = list(point.position)
        else:
            count = index + 1
            for axis in range(3):
                centroid[axis] = (centroid[axis] * (count - 1) + point.position[axis]) / count
    for point in cloud.points:
        point.position = tuple(point.position[axis] - centroid[axis] for axis in range(3))


def read_edge_file(path, point_count):
    """Edges by index into the first cloud; lines that do not give two
    indices in range add nothing. A missing file gives no edges."""
    try:
        with open(path, "rb") as stream:
            data = stream.read()
    except OSError:
        return []
    edges = []
    for piece in line_pieces(data):
        text = piece.split(b"\0", 1)[0]
        match = EDGE_LINE.match(text)
        if match is None:
            continue
        first, second = int(match.group(1)), int(match.group(2))
        if 0 <= first < point_count and 0 <= second < point_count:
            edges.append((first, second))
    return edges


# ---------------------------------------------------------------------------
# Transforms


def multiply(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def translation(offset):
    x, y, z = offset
    return [[1.0, 0.0, 0.0, x], [0.0, 1.0, 0.0, y], [0.0, 0.0, 1.0, z], [0.0, 0.0, 0.0, 1.0]]


def rotation(degrees, axis):
    """glRotated's matrix about a unit axis."""
    x, y, z = axis
    angle = math.radians(degrees)
    c, s = math.cos(angle), math.sin(angle)
    t = 1.0 - c
    return [
        [x * x * t + c, x * y * t - z * s, x * z * t + y * s, 0.0],
        [y * x * t + z * s, y * y * t + c, y * z * t - x * s, 0.0],
        [x * z * t - y * s, y * z * t + x * s, z * z * t + c, 0.0],
        [0.0, 0.0, 0.0, 1.0],
    ]


def pose_matrix(offset, angles, centre):
    """translate(offset) . translate(c) . Rx . Ry . Rz . translate(-c),
    each call multiplying on the right as OpenGL does."""
    matrix = translation(offset)
    matrix = multiply(matrix, translation(centre))
    for angle, axis in zip(angles, ((1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0))):
        matrix = multiply(matrix, rotation(angle, axis))
    return multiply(matrix, translation(tuple(-value for value in centre)))


def transform(matrix, position):
    x, y, z = position
    return tuple(
        matrix[row][0] * x + matrix[row][1] * y + matrix[row][2] * z + matrix[row][3]
        for row in range(3)
    )


def rotate_direction(matrix, direction):
    """A normal under a matrix whose upper 3x3 is a rotation."""
    return tuple(sum(matrix[row][k] * direction[k] for k in range(3)) for row in range(3))


class Projection:
    """gluPerspective with the picture's own aspect, then the viewport."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.aspect = width / height
        self.focal = 1.0 / math.tan(math.radians(FIELD_OF_VIEW) / 2.0)

    def window(self, eye):
        """Window x, y (y up, in pixels) of an eye-space position, or None
        when it lies outside the view volume."""
        x, y, z = eye
        clip_w = -z
        clip_x = self.focal / self.aspect * x
        clip_y = self.focal * y
        clip_z = (FAR_PLANE + NEAR_PLANE) / (NEAR_PLANE - FAR_PLANE) * z + (
            2.0 * FAR_PLANE * NEAR_PLANE
        ) / (NEAR_PLANE - FAR_PLANE)
        if clip_w <= 0.0 or any(abs(value) > clip_w for value in (clip_x, clip_y, clip_z)):
            return None
        return (
            (clip_x / clip_w + 1.0) * self.width / 2.0,
            (clip_y / clip_w + 1.0) * self.height / 2.0,
        )

    def pixel(self, window):
        """Column and top-down row of the pixel a point at window (x, y)
        covers."""
        column = min(int(math.floor(window[0])), self.width - 1)
        row_from_bottom = min(int(math.floor(window[1])), self.height - 1)
        return column, self.height - 1 - row_from_bottom


# ---------------------------------------------------------------------------
# The scene


class SceneOptions:
    def __init__(
        self,
        width=800,
        height=600,
        show=("points",),
        lights=("ambient",),
        background=(0.0, 0.0, 0.0, 0.0),
    ):
        self.width = width
        self.height = height
        self.show = set(show)
        self.lights = set(lights)
        self.background = background


class ExpectedPoint:
    """One point as it should appear: cloud ("first" or "second"), index in
    its cloud, line of its file, pixel (column, top-down row), colour in
    0..255 per channel, and its eye-space depth."""

    def __init__(self, cloud, index, point, window, pixel, color, depth):
        self.cloud = cloud
        self.index = index
        self.line_number = point.line_number
        self.position = point.position
        self.window = window
        self.pixel = pixel
        self.color = color
        self.depth = depth
        self.hidden = False  # covered by a point drawn over it

    def describe(self):
        x, y, z = self.position
        return "%s cloud point %d (file line %d, at %.6g %.6g %.6g)" % (
            self.cloud,
            self.index,
            self.line_number,
            x,
            y,
            z,
        )


class ExpectedSegment:
    """An edge between two window positions, with 3-D sample points along
    it projected to pixels."""

    def __init__(self, index, ends, samples):
        self.index = index
        self.ends = ends
        self.samples = samples  # (fraction, pixel) pairs


def lighting_factor(lights, eye_normal):
    """What a colour is multiplied by under the enabled lights."""
    factor = LIGHT_MODEL_AMBIENT
    if "ambient" in lights:
        factor += AMBIENT_LIGHT
    for number, position in DIRECTIONAL_LIGHTS.items():
        if str(number) in lights:
            length = math.sqrt(sum(value * value for value in position))
            facing = sum(n * p / length for n, p in zip(eye_normal, position))
            factor += max(0.0, facing)
    return factor


def lit_color(color, factor):
    return tuple(min(1.0, max(0.0, channel * factor)) * 255.0 for channel in color)


def background_pixel(options):
    return tuple(min(1.0, max(0.0, channel)) * 255.0 for channel in options.background[:3])


def rotation_centre(options, first, second):
    centre_first = first.centroid() if "points" in options.show and first is not None else None
    if centre_first is None:
        centre_first = (0.0, 0.0, 0.0)
    if second is None:
        return centre_first
    centre_second = second.centroid()
    return tuple((a + b) * 0.5 for a, b in zip(centre_first, centre_second))


class Scene:
    """The expected picture of a scan: points in draw order, and edges."""

    def __init__(self, options, first, edges, second):
        self.options = options
        self.centre = rotation_centre(options, first, second)
        matrix = pose_matrix(GLOBAL_TRANSLATION, GLOBAL_ROTATION, self.centre)
        self.projection = Projection(options.width, options.height)
        factor = lighting_factor(options.lights, rotate_direction(matrix, DEFAULT_NORMAL))
        self.white = lit_color(WHITE, factor)
        self.background = background_pixel(options)
        self.points = []
        self.off_screen = []
        # List 2 (the second cloud) is drawn before list 1.
        if second is not None:
            for index, point in enumerate(second.points):
                self._add_point("second", index, point, WHITE, matrix, factor)
        if "points" in options.show:
            with_color = "color" in options.show
            for index, point in enumerate(first.points):
                color = point.color if with_color and point.color is not None else WHITE
                self._add_point("first", index, point, color, matrix, factor)
        self.segments = []
        if "edges" in options.show:
            for number, (a, b) in enumerate(edges):
                start, end = first.points[a].position, first.points[b].position
                self._add_segment(number, start, end, matrix)
        self._mark_hidden()

    def _add_point(self, cloud, index, point, color, matrix, factor):
        eye = transform(matrix, point.position)
        window = self.projection.window(eye)
        if window is None:
            self.off_screen.append((cloud, index, point))
            return
        self.points.append(
            ExpectedPoint(
                cloud,
                index,
                point,
                window,
                self.projection.pixel(window),
                lit_color(color, factor),
                eye[2],
            )
        )

    def _add_segment(self, number, start, end, matrix):
        ends = []
        samples = []
        for fraction in (0.0, 0.25, 0.5, 0.75, 1.0):
            position = tuple(s + (e - s) * fraction for s, e in zip(start, end))
            window = self.projection.window(transform(matrix, position))
            if window is None:
                return  # a clipped edge is not checked
            if fraction in (0.0, 1.0):
                ends.append(window)
            else:
                samples.append((fraction, self.projection.pixel(window)))
        if math.dist(ends[0], ends[1]) < MIN_CHECKED_LENGTH:
            samples = []  # a line of no length draws nothing, a very short one little
        self.segments.append(ExpectedSegment(number, ends, samples))

    def _mark_hidden(self):
        """A point whose pixel may be taken by a point of another colour
        drawn over it (nearer, or as near and later) is not checked."""
        by_pixel = {}
        for order, point in enumerate(self.points):
            by_pixel.setdefault(point.pixel, []).append((order, point))
        for order, point in enumerate(self.points):
            column, row = point.pixel
            for dc in (-1, 0, 1):
                for dr in (-1, 0, 1):
                    for other_order, other in by_pixel.get((column + dc, row + dr), []):
                        if other is point or same_color(other.color, point.color):
                            continue
                        if other.depth > point.depth or (
                            other.depth == point.depth and other_order > order
                        ):
                            point.hidden = True


def same_color(a, b, tolerance=3.0):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def expected_scene(options, point_path, second_path=None):
    """The expected picture of the scan at point_path (edges from its .edg
    sidecar) with an optional second point file."""
    first = read_point_file(point_path)
    centre_cloud(first)
    edges = read_edge_file(point_path[:-3] + "edg", len(first.points))
    second = read_point_file(second_path) if second_path is not None else None
    return Scene(options, first, edges, second)
