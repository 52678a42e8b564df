#!/usr/bin/env python3
"""The art kit: turns a compact drawing of a fish (devtools/art_kit/fish/<slug>.fish) into the
species art file the game reads (assets/species/art/<slug>.txt).

    python3 devtools/art_kit/art_kit.py                 # draw every fish that has an input
    python3 devtools/art_kit/art_kit.py koi betta       # draw only these
    python3 devtools/art_kit/art_kit.py --check         # exit 1 when an art differs from its input
    python3 devtools/art_kit/art_kit.py --palettes      # print the palette hints as table rows, marking changes
    python3 devtools/art_kit/art_kit.py --view OUT.png [--texels N] [--scale N] [--columns N] [SLUG ...]
                                                        # picture the arts with art_kit_view

The input format is described in devtools/art_kit/README.md. Only the Python standard library is
used, and the output depends on nothing but the input, so drawing twice changes nothing.
"""

import math
import os
import re
import subprocess
import sys

KIT = "devtools/art_kit/art_kit.py"
FISH_DIR = "devtools/art_kit/fish"
ART_DIR = "assets/species/art"
HEADER_FIRST = "# drawn by " + KIT + " from "
HEADER_SECOND = "# edit that input and run the kit again; this file is rewritten from it"

# Body units: the nose at x 0 and the tail's tip at x 34, y growing downward from the middle line.
# The game's canvas spans x -6.5 to 41.5 and y -24 to 24, but only x -2.5 to 35.5 is drawn.
CANVAS_X = (-6.5, 41.5)
CANVAS_Y = (-24.0, 24.0)
DRAWN_X = (-2.5, 35.5)
TAIL_TIP = 34.0

ROLES_FILL = "bulvfmkg"
ROLES_DECAL = "bulvfmekg"
MAX_DECALS = 16
SLUG = re.compile(r"^[a-z0-9]+(-[a-z0-9]+)*$")
DATE = re.compile(r"^[0-9]{4}-[0-9]{2}-[0-9]{2}$")
HEX = re.compile(r"^[0-9A-Fa-f]{6}$")

STEP = 0.8        # longest piece of a sampled curve, body units
TOLERANCE = 0.02  # how far a dropped point may lie from the simplified line


class KitError(Exception):
    """One problem with an input, as a whole sentence naming the file and line."""


# --------------------------------------------------------------------------------------------
# Curves


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def _dist(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


def _segment(p0, p1, p2, p3, pieces):
    """Centripetal Catmull-Rom from p1 to p2 (p1 included, p2 not): no loops, no cusps."""
    def knot(t, a, b):
        return t + max(_dist(a, b), 1e-6) ** 0.5

    t0 = 0.0
    t1 = knot(t0, p0, p1)
    t2 = knot(t1, p1, p2)
    t3 = knot(t2, p2, p3)
    out = []
    for k in range(pieces):
        t = t1 + (t2 - t1) * k / pieces
        a1 = _lerp(p0, p1, (t - t0) / (t1 - t0))
        a2 = _lerp(p1, p2, (t - t1) / (t2 - t1))
        a3 = _lerp(p2, p3, (t - t2) / (t3 - t2))
        b1 = _lerp(a1, a2, (t - t0) / (t2 - t0))
        b2 = _lerp(a2, a3, (t - t1) / (t3 - t1))
        out.append(_lerp(b1, b2, (t - t1) / (t2 - t1)))
    return out


def smooth_open(points, corners=frozenset()):
    """A smooth curve through every point, ends and `corners` (indices) kept sharp."""
    n = len(points)
    if n < 3:
        return list(points)
    out = []
    for i in range(n - 1):
        p1, p2 = points[i], points[i + 1]
        sharp1 = i == 0 or i in corners
        sharp2 = i + 1 == n - 1 or (i + 1) in corners
        p0 = (2 * p1[0] - p2[0], 2 * p1[1] - p2[1]) if sharp1 else points[i - 1]
        p3 = (2 * p2[0] - p1[0], 2 * p2[1] - p1[1]) if sharp2 else points[i + 2]
        pieces = max(2, math.ceil(_dist(p1, p2) / STEP))
        out.extend(_segment(p0, p1, p2, p3, pieces))
    out.append(points[-1])
    return out


def smooth_closed(points, corners=frozenset()):
    """A smooth closed curve through every point (the last joins the first)."""
    n = len(points)
    if n < 3:
        return list(points)
    out = []
    for i in range(n):
        p1, p2 = points[i], points[(i + 1) % n]
        sharp1 = i in corners
        sharp2 = (i + 1) % n in corners
        p0 = (2 * p1[0] - p2[0], 2 * p1[1] - p2[1]) if sharp1 else points[(i - 1) % n]
        p3 = (2 * p2[0] - p1[0], 2 * p2[1] - p1[1]) if sharp2 else points[(i + 2) % n]
        pieces = max(2, math.ceil(_dist(p1, p2) / STEP))
        out.extend(_segment(p0, p1, p2, p3, pieces))
    return out


def simplify(points):
    """Douglas-Peucker: drops points that lie within TOLERANCE of the line kept."""
    if len(points) < 4:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        a, b = stack.pop()
        pa, pb = points[a], points[b]
        length = _dist(pa, pb)
        best, best_d = None, TOLERANCE
        for i in range(a + 1, b):
            p = points[i]
            if length < 1e-9:
                d = _dist(pa, p)
            else:
                d = abs((pb[0] - pa[0]) * (pa[1] - p[1]) - (pa[0] - p[0]) * (pb[1] - pa[1])) / length
            if d > best_d:
                best, best_d = i, d
        if best is not None:
            keep[best] = True
            stack.append((a, best))
            stack.append((best, b))
    return [p for p, k in zip(points, keep) if k]


def outline_y(curve, x, top):
    """Where a vertical line at x meets the outline curve: the highest crossing for the back,
    the lowest for the belly; past either end, the end's height."""
    xs = [p[0] for p in curve]
    x = min(max(x, min(xs)), max(xs))
    hits = []
    for a, b in zip(curve, curve[1:]):
        lo, hi = min(a[0], b[0]), max(a[0], b[0])
        if lo <= x <= hi:
            if hi - lo < 1e-9:
                hits.extend([a[1], b[1]])
            else:
                hits.append(a[1] + (x - a[0]) / (b[0] - a[0]) * (b[1] - a[1]))
    return min(hits) if top else max(hits)


def thick_line(points, corners, w_start, w_end):
    """The outline of a smooth centre line drawn w_start wide at its start and w_end at its end."""
    centre = smooth_open(points, corners) if len(points) >= 3 else list(points)
    lengths = [0.0]
    for a, b in zip(centre, centre[1:]):
        lengths.append(lengths[-1] + _dist(a, b))
    total = lengths[-1] or 1.0
    left, right = [], []
    for i, p in enumerate(centre):
        a = centre[max(i - 1, 0)]
        b = centre[min(i + 1, len(centre) - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        norm = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / norm, dx / norm
        half = (w_start + (w_end - w_start) * lengths[i] / total) / 2
        left.append((p[0] + nx * half, p[1] + ny * half))
        right.append((p[0] - nx * half, p[1] - ny * half))
    return left + right[::-1]


def ellipse(cx, cy, rx, ry, degrees=0.0, sides=16):
    turn = math.radians(degrees)
    out = []
    for k in range(sides):
        a = 2 * math.pi * k / sides
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * math.cos(turn) - y * math.sin(turn), cy + x * math.sin(turn) + y * math.cos(turn)))
    return out


# --------------------------------------------------------------------------------------------
# Reading an input


class Line:
    def __init__(self, path, number, words):
        self.path, self.number, self.words = path, number, words

    def fail(self, sentence):
        raise KitError(f"{self.path}:{self.number}: {sentence}")


def _number(line, word):
    try:
        value = float(word)
    except ValueError:
        line.fail(f"{word} is not a number.")
    if not math.isfinite(value):
        line.fail(f"{word} is not a finite number.")
    return value


def _numbers(line, words):
    return [_number(line, w) for w in words]


def _points(line, words, least=3):
    """x y pairs; a lone ^ after a pair marks that point as a sharp corner."""
    values, corners = [], set()
    for w in words:
        if w == "^":
            if not values or len(values) % 2:
                line.fail("a ^ must follow a whole x y pair.")
            corners.add(len(values) // 2 - 1)
        else:
            values.append(_number(line, w))
    if len(values) % 2:
        line.fail("points come in x y pairs, and one number is left over.")
    points = [(values[i], values[i + 1]) for i in range(0, len(values), 2)]
    if len(points) < least:
        line.fail(f"needs at least {least} x y pairs.")
    return points, frozenset(corners)


def _keyed(line, words, known):
    """key value pairs such as 'span 12 fork 3'."""
    if len(words) % 2:
        line.fail("takes key value pairs, and one word is left over.")
    out = {}
    for k, v in zip(words[::2], words[1::2]):
        if k not in known:
            line.fail(f"{k} is not one of {', '.join(known)}.")
        if k in out:
            line.fail(f"{k} is given twice.")
        out[k] = _number(line, v)
    return out


class Drawing:
    def __init__(self, slug, path):
        self.slug, self.path = slug, path
        self.name = None
        self.date = None
        self.palette = None
        self.width = None
        self.depth = None
        self.thick = None
        self.bands = None
        self.back = None     # (line, points, corners)
        self.belly = None
        self.fins = []       # (line, role, edge, pair, shape words)
        self.paints = []     # (line, role, over, shape words)
        self.decals = []     # (line, role, x, y)


def read_input(slug, path, text):
    d = Drawing(slug, path)
    for number, raw in enumerate(text.split("\n"), start=1):
        # As in the art files: a # at the start or after white space begins a comment.
        body = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()
        if not body:
            continue
        words = body.split()
        line = Line(path, number, words)
        key, args = words[0], words[1:]
        if key == "name":
            d.name = " ".join(args)
            if not d.name:
                line.fail("name takes the species' display name.")
        elif key == "date":
            if len(args) != 1 or not DATE.match(args[0]):
                line.fail("date takes YYYY-MM-DD.")
            d.date = args[0]
        elif key == "palette":
            if len(args) != 10 or not all(HEX.match(a) for a in args):
                line.fail("palette takes ten RRGGBB colours, one a role in the order # b u l v f m e k g.")
            d.palette = [a.upper() for a in args]
        elif key == "width":
            values = _numbers(line, args)
            if len(values) != 1 and (len(values) < 4 or len(values) % 2):
                line.fail("width takes one number, or X W pairs along the body.")
            for w in values if len(values) == 1 else values[1::2]:
                if not 0.1 <= w <= 4.0:
                    line.fail(f"width {w:g} is outside 0.1 to 4.")
            d.width = values
        elif key == "depth":
            values = _numbers(line, args)
            if len(values) != 1 or not 0.1 <= values[0] <= 3.0:
                line.fail("depth takes one number from 0.1 to 3.")
            d.depth = values[0]
        elif key == "thick":
            values = _numbers(line, args)
            if len(values) != 1 or not 3.2 <= values[0] <= 8.0:
                line.fail("thick takes one number from 3.2 to 8.")
            d.thick = values[0]
        elif key == "bands":
            values = _numbers(line, args)
            if len(values) != 3 or not 0 < values[0] < values[1] < values[2] < 1:
                line.fail("bands takes three shares rising between 0 and 1.")
            d.bands = values
        elif key in ("back", "belly"):
            points, corners = _points(line, args)
            setattr(d, key, (line, points, corners))
        elif key in ("fin", "pectoral"):
            if not args or len(args[0]) != 1 or args[0] not in ROLES_FILL:
                line.fail(f"a fin's role must be one of {ROLES_FILL}.")
            role, rest = args[0], args[1:]
            edge, pair = None, key == "pectoral"
            if key == "fin":
                if rest and rest[0] in ("edge", "rim"):
                    edge, rest = rest[0], rest[1:]
                if rest and rest[0] == "pair":
                    pair, rest = True, rest[1:]
            if not rest:
                line.fail("a fin needs a shape.")
            d.fins.append((line, role, edge, pair, rest))
            if key == "pectoral":
                d.paints.append((line, role, False, rest))
        elif key == "finlets":
            if len(args) != 6 or len(args[0]) != 1 or args[0] not in ROLES_FILL or args[1] not in ("back", "belly"):
                line.fail("finlets takes a role, back or belly, then from x, to x, count and size.")
            start, end, count, size = _numbers(line, args[2:])
            if count < 1 or count != int(count) or end <= start or size <= 0:
                line.fail("finlets needs from below to, a whole count of at least 1 and a size above 0.")
            step = (end - start) / count
            for k in range(int(count)):
                x = start + k * step
                shape = ["along", args[1], f"{x!r}", "0", f"{x + step * 0.9!r}", f"{size!r}", "^",
                         f"{x + step * 0.9!r}", "0"]
                d.fins.append((line, args[0], None, False, shape))
        elif key == "paint":
            if not args or len(args[0]) != 1 or args[0] not in ROLES_FILL:
                line.fail(f"a paint's role must be one of {ROLES_FILL}.")
            role, rest, over = args[0], args[1:], False
            if rest and rest[0] == "over":
                over, rest = True, rest[1:]
            if not rest:
                line.fail("a paint needs a shape.")
            d.paints.append((line, role, over, rest))
        elif key in ("eye", "decal"):
            if key == "eye":
                role, rest = "e", args
            else:
                if not args or len(args[0]) != 1 or args[0] not in ROLES_DECAL:
                    line.fail(f"a decal's role must be one of {ROLES_DECAL}.")
                role, rest = args[0], args[1:]
            values = _numbers(line, rest)
            if len(values) != 2:
                line.fail(f"{key} takes one x y.")
            d.decals.append((line, role, values[0], values[1]))
        else:
            line.fail(f"{key} is not a keyword of the art kit.")
    for key in ("name", "date", "width", "back", "belly"):
        if getattr(d, key) is None:
            raise KitError(f"{path}: there is no {key} line.")
    if not any(role == "e" for _, role, _, _ in d.decals):
        raise KitError(f"{path}: there is no eye line; every fish needs its eye.")
    if len(d.decals) > MAX_DECALS:
        raise KitError(f"{path}: has {len(d.decals)} decals, at most {MAX_DECALS}.")
    return d


# --------------------------------------------------------------------------------------------
# Shapes


class Body:
    """The sampled outline, for shapes that hang on it."""

    def __init__(self, back, belly):
        self.back, self.belly = back, belly

    def top(self, x):
        return outline_y(self.back, x, True)

    def bottom(self, x):
        return outline_y(self.belly, x, False)

    def end_x(self):
        return self.back[-1][0]


def _along(line, body, words):
    if not words or words[0] not in ("back", "belly"):
        line.fail("along takes back or belly, then x h pairs.")
    side = words[0]
    points, corners = _points(line, words[1:])
    # Heights are smoothed in their own frame, then hung on the outline so a fin follows the
    # body's curve; the base is closed a little inside the body, where fins are not drawn.
    sampled = smooth_open(points, corners)
    out = []
    for x, h in sampled:
        out.append((x, body.top(x) - h) if side == "back" else (x, body.bottom(x) + h))
    x_last, x_first = sampled[-1][0], sampled[0][0]
    steps = max(2, math.ceil(abs(x_last - x_first) / STEP))
    for k in range(1, steps):
        x = x_last + (x_first - x_last) * k / steps
        depth = body.bottom(x) - body.top(x)
        inset = min(1.0, 0.35 * depth)
        out.append((x, body.top(x) + inset) if side == "back" else (x, body.bottom(x) - inset))
    return out


TAIL_FORMS = ("truncate", "emarginate", "forked", "lunate", "rounded", "pointed", "heterocercal")


def _tail(line, body, words):
    if not words or words[0] not in TAIL_FORMS:
        line.fail(f"tail takes one of {', '.join(TAIL_FORMS)}, then key value pairs.")
    form = words[0]
    keys = _keyed(line, words[1:], ("span", "length", "fork", "lower", "drop", "at"))
    if "span" not in keys:
        line.fail("tail needs a span, the height from tip to tip.")
    x0 = keys.get("at", body.end_x())
    length = keys.get("length", TAIL_TIP - x0)
    if length <= 0:
        line.fail("tail needs a length above 0.")
    s = keys["span"] / 2
    sl = s * keys.get("lower", 1.0)
    yt, yb = body.top(x0), body.bottom(x0)
    yc = (yt + yb) / 2 + keys.get("drop", 0.0)
    x1 = x0 + length
    inner = x0 - 0.8
    r_in = [(inner, body.top(inner) + 0.3)]
    r_out = [(inner, body.bottom(inner) - 0.3)]
    rt, rb = (x0, yt), (x0, yb)
    L = length
    if form in ("truncate", "emarginate"):
        fork = keys.get("fork", 0.0 if form == "truncate" else 0.2 * L)
        pts = [rt, (x0 + 0.55 * L, yc - 0.8 * s), (x1, yc - s), (x1 - fork, yc), (x1, yc + sl),
               (x0 + 0.55 * L, yc + 0.8 * sl), rb]
        sharp = {2, 4} | ({3} if fork == 0 else set())
    elif form == "forked":
        fork = keys.get("fork", 0.5 * L)
        up, dn, notch = (x1, yc - s), (x1, yc + sl), (x1 - fork, yc)
        mid_u, mid_d = _lerp(up, notch, 0.5), _lerp(dn, notch, 0.5)
        pts = [rt, (x0 + 0.5 * L, yt + (yc - s - yt) * 0.65), up, (mid_u[0] - 0.08 * L, mid_u[1]), notch,
               (mid_d[0] - 0.08 * L, mid_d[1]), dn, (x0 + 0.5 * L, yb + (yc + sl - yb) * 0.65), rb]
        sharp = {2, 4, 6}
    elif form == "lunate":
        fork = keys.get("fork", 0.6 * L)
        pts = [rt, (x0 + 0.35 * L, yt + (yc - s - yt) * 0.6), (x0 + 0.75 * L, yt + (yc - s - yt) * 0.92),
               (x1, yc - s), (x1 - 0.75 * fork, yc - 0.5 * s), (x1 - fork, yc), (x1 - 0.75 * fork, yc + 0.5 * sl),
               (x1, yc + sl), (x0 + 0.75 * L, yb + (yc + sl - yb) * 0.92), (x0 + 0.35 * L, yb + (yc + sl - yb) * 0.6),
               rb]
        sharp = {3, 7}
    elif form == "rounded":
        cx, rx = x0 + 0.3 * L, 0.7 * L
        pts = [rt] + [(cx + rx * math.cos(math.radians(a)), yc + (s if a < 0 else sl) * math.sin(math.radians(a)))
                      for a in (-75, -45, -15, 15, 45, 75)] + [rb]
        sharp = set()
    elif form == "pointed":
        pts = [rt, (x0 + 0.35 * L, yc - s), (x1, yc), (x0 + 0.35 * L, yc + sl), rb]
        sharp = {2}
    else:  # heterocercal: the long upper lobe of a shark
        lower_len = 0.55 * L
        pts = [rt, (x0 + 0.45 * L, yt + (yc - s - yt) * 0.6), (x1, yc - s), (x1 - 0.12 * L, yc - 0.72 * s),
               (x1 - 0.2 * L, yc - 0.5 * s), (x0 + 0.42 * L, yc + 0.15 * sl), (x0 + lower_len, yc + sl),
               (x0 + 0.2 * L, yb + 0.25 * (yc + sl - yb)), rb]
        sharp = {2, 4, 5, 6}
    pts = r_in + pts + r_out
    sharp = frozenset({i + 1 for i in sharp} | {1, len(pts) - 2})
    return smooth_open(pts, sharp)


def _region(line, words, side):
    points, corners = _points(line, words, least=2)
    curve = smooth_open(points, corners)
    x0, x1 = CANVAS_X
    y0, y1 = CANVAS_Y
    if side in ("above", "below"):
        curve = sorted(curve, key=lambda p: p[0]) if curve[0][0] > curve[-1][0] else curve
        edge = y0 if side == "above" else y1
        return [(x0, curve[0][1])] + curve + [(x1, curve[-1][1]), (x1, edge), (x0, edge)]
    curve = curve[::-1] if curve[0][1] > curve[-1][1] else curve
    edge = x0 if side == "ahead" else x1
    return [(curve[0][0], y0)] + curve + [(curve[-1][0], y1), (edge, y1), (edge, y0)]


def shape(line, body, words, is_fin):
    kind, rest = words[0], words[1:]
    if kind == "poly":
        points, _ = _points(line, rest)
        return points
    if kind == "smooth":
        points, corners = _points(line, rest)
        return smooth_closed(points, corners)
    if kind == "along":
        return _along(line, body, rest)
    if kind == "tail":
        if not is_fin:
            line.fail("tail is a fin's shape, not a paint's.")
        return _tail(line, body, rest)
    if kind == "line":
        if not rest:
            line.fail("line takes a width (or from:to widths), then x y pairs.")
        widths = rest[0].split(":")
        if len(widths) > 2:
            line.fail("line takes one width or two, as from:to.")
        w = [_number(line, v) for v in widths]
        if min(w) <= 0:
            line.fail("a line's width must be above 0.")
        points, corners = _points(line, rest[1:], least=2)
        return thick_line(points, corners, w[0], w[-1])
    if kind == "circle":
        values = _numbers(line, rest)
        if len(values) != 3 or values[2] <= 0:
            line.fail("circle takes x, y and a radius above 0.")
        return ellipse(values[0], values[1], values[2], values[2])
    if kind == "ellipse":
        values = _numbers(line, rest)
        if len(values) not in (4, 5) or values[2] <= 0 or values[3] <= 0:
            line.fail("ellipse takes x, y, two radii above 0 and an optional turn in degrees.")
        return ellipse(*values)
    if kind == "bar":
        values = _numbers(line, rest)
        if len(values) not in (2, 4):
            line.fail("bar takes x from and to at the top, and optionally at the bottom.")
        a, b = values[0], values[1]
        c, e = (values[2], values[3]) if len(values) == 4 else (a, b)
        return [(a, CANVAS_Y[0]), (b, CANVAS_Y[0]), (e, CANVAS_Y[1]), (c, CANVAS_Y[1])]
    if kind in ("above", "below", "ahead", "behind"):
        return _region(line, rest, kind)
    line.fail(f"{kind} is not a shape (poly, smooth, along, tail, line, circle, ellipse, bar, above, below, "
              "ahead, behind).")


# --------------------------------------------------------------------------------------------
# Writing the art


def fmt(value):
    text = f"{value:.2f}"
    return "0.00" if text == "-0.00" else text


def rounded(points):
    """Points as written (two decimals), with repeats that the rounding made dropped."""
    out = []
    for x, y in points:
        p = (float(fmt(x)), float(fmt(y)))
        if not out or out[-1] != p:
            out.append(p)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return out


def pairs(points):
    return " ".join(f"{fmt(x)} {fmt(y)}" for x, y in points)


def _texel_inside(polygon, tx, ty):
    """Whether texel (tx, ty) of the art canvas is inside a polygon given in art coordinates,
    by the body builder's rule: even-odd spans at the texel row's centre, [xa, xb)."""
    yc = (ty + 0.5) / 8
    xs = []
    n = len(polygon)
    for k in range(n):
        (x1, y1), (x2, y2) = polygon[k], polygon[(k + 1) % n]
        if (yc >= y1) != (yc >= y2):
            xs.append(x1 + (yc - y1) / (y2 - y1) * (x2 - x1))
    xs.sort()
    for a, b in zip(xs[::2], xs[1::2]):
        if max(math.ceil(a * 8 - 0.5), 0) <= tx < max(math.ceil(b * 8 - 0.5), 0):
            return True
    return False


def to_art(points, depth):
    return [(41.5 - x, 24.0 + y * depth) for x, y in points]


def draw(d):
    """The art file's text for one drawing."""
    back = simplify(smooth_open(d.back[1], d.back[2]))
    belly = simplify(smooth_open(d.belly[1], d.belly[2]))
    body = Body(back, belly)
    fins = []
    for line, role, edge, pair, words in d.fins:
        pts = rounded(simplify(shape(line, body, words, True)))
        if len(pts) < 3:
            line.fail("this fin has fewer than 3 points once drawn.")
        for x, y in pts:
            if not (DRAWN_X[0] <= x <= DRAWN_X[1] and CANVAS_Y[0] <= y <= CANVAS_Y[1]):
                line.fail(f"this fin reaches {fmt(x)} {fmt(y)}, outside the drawn canvas "
                          f"(x {DRAWN_X[0]:g} to {DRAWN_X[1]:g}, y {CANVAS_Y[0]:g} to {CANVAS_Y[1]:g}).")
        head = f"fin {role}" + (f" {edge}" if edge else "") + (" pair" if pair else "")
        fins.append((head, pts))
    paints = []
    for line, role, over, words in d.paints:
        pts = rounded(simplify(shape(line, body, words, False)))
        if len(pts) < 3:
            line.fail("this paint has fewer than 3 points once drawn.")
        paints.append((f"paint {role}" + (" over" if over else ""), pts))
    back_w, belly_w = rounded(back), rounded(belly)
    for name, pts in (("back", back_w), ("belly", belly_w)):
        for x, y in pts:
            if not (DRAWN_X[0] <= x <= DRAWN_X[1] and CANVAS_Y[0] <= y <= CANVAS_Y[1]):
                getattr(d, name)[0].fail(f"the {name} reaches {fmt(x)} {fmt(y)}, outside the drawn canvas.")

    # Every decal must sit on the fish, as the body builder will see it.
    depth = d.depth if d.depth is not None else 1.0
    outline = to_art(back_w + belly_w[::-1], depth)
    fin_art = [to_art(p, depth) for _, p in fins]
    for line, role, x, y in d.decals:
        ax, ay = 41.5 - float(fmt(x)), 24.0 + float(fmt(y)) * depth
        tx, ty = int(ax * 8), int(ay * 8)
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            if not any(_texel_inside(p, tx + dx, ty + dy) for p in [outline] + fin_art):
                line.fail(f"the decal at {fmt(x)} {fmt(y)} is not well inside the fish.")

    rel = f"{FISH_DIR}/{d.slug}.fish"
    out = [
        HEADER_FIRST + rel,
        HEADER_SECOND,
        f"name {d.name}",
        f"source own work: {rel}, drawn by {KIT}",
        "credit the Kelvane project",
        "licence own work",
        "method outline, fins and markings described by hand in body units and drawn as smooth curves "
        "by the art kit; no photograph traced",
        f"date {d.date}",
        "frame left 0.00 0.00 34.00",
        "width " + " ".join(fmt(v) for v in d.width),
    ]
    if d.depth is not None:
        out.append(f"depth {fmt(d.depth)}")
    if d.thick is not None:
        out.append(f"thick {fmt(d.thick)}")
    if d.bands is not None:
        out.append("bands " + " ".join(fmt(v) for v in d.bands))
    out.append("back " + pairs(back_w))
    out.append("belly " + pairs(belly_w))
    out.extend(f"{head} {pairs(pts)}" for head, pts in fins)
    out.extend(f"{head} {pairs(pts)}" for head, pts in paints)
    out.extend(f"decal {role} {fmt(x)} {fmt(y)}" for _, role, x, y in d.decals)
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------------------------
# The program


def project_root():
    return os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def input_slugs(root):
    folder = os.path.join(root, FISH_DIR)
    if not os.path.isdir(folder):
        return []
    return sorted(f[: -len(".fish")] for f in os.listdir(folder) if f.endswith(".fish"))


def load(root, slug):
    if not SLUG.match(slug):
        raise KitError(f"{slug} is not a slug (lower-case letters, digits and dashes).")
    rel = f"{FISH_DIR}/{slug}.fish"
    try:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise KitError(f"{rel}: could not be read ({e.strerror}).")
    return read_input(slug, rel, text)


def art_path(root, slug):
    return os.path.join(root, ART_DIR, f"{slug}.txt")


def read_text(path):
    try:
        with open(path, encoding="utf-8", newline="") as f:
            return f.read()
    except OSError:
        return None


def write_all(root, slugs):
    for slug in slugs:
        text = draw(load(root, slug))
        path = art_path(root, slug)
        if read_text(path) != text:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
            print(f"wrote {ART_DIR}/{slug}.txt")
    return 0


def check_all(root):
    problems = []
    slugs = input_slugs(root)
    for slug in slugs:
        try:
            text = draw(load(root, slug))
        except KitError as e:
            problems.append(str(e))
            continue
        if read_text(art_path(root, slug)) != text:
            problems.append(f"{ART_DIR}/{slug}.txt differs from what {FISH_DIR}/{slug}.fish draws; run the kit.")
    # An art that says the kit wrote it must still have its input.
    art_dir = os.path.join(root, ART_DIR)
    for name in sorted(os.listdir(art_dir)) if os.path.isdir(art_dir) else []:
        if name.endswith(".txt") and name[:-4] not in slugs:
            first = (read_text(os.path.join(art_dir, name)) or "").split("\n", 1)[0]
            if first.startswith(HEADER_FIRST):
                problems.append(f"{ART_DIR}/{name} says the kit drew it, but its input is missing.")
    for p in problems:
        print(f"art_kit: {p}", file=sys.stderr)
    if not problems:
        print(f"art_kit: {len(slugs)} arts agree with their inputs.")
    return 1 if problems else 0


PALETTE_TABLE = "src/species/species_palettes.cpp"


def table_palettes(root):
    """The species table's palettes by slug, read from its source text."""
    text = read_text(os.path.join(root, PALETTE_TABLE)) or ""
    rows = {}
    for m in re.finditer(r'\{"([a-z0-9-]+)",\s*\{([^}]*)\}\}', text):
        rows[m.group(1)] = [c.strip()[2:].upper() for c in m.group(2).split(",")]
    return rows


def print_palettes(root, slugs):
    """The palette hints as rows of the species table, marking those the table does not hold yet."""
    table = table_palettes(root)
    for slug in slugs:
        d = load(root, slug)
        if d.palette:
            cols = ", ".join(f"0x{c}" for c in d.palette)
            row = f'    {{{f"{chr(34)}{slug}{chr(34)},":<32}{{{cols}}}}},'
            print(row if table.get(slug) == d.palette else row + "  // differs from the table")
    return 0


def view(root, slugs, out, options):
    viewer = None
    for build in sorted(os.listdir(root)):
        candidate = os.path.join(root, build, "devtools", "art_kit", "art_kit_view")
        if build.startswith("build") and os.access(candidate, os.X_OK):
            if viewer is None or os.path.getmtime(candidate) > os.path.getmtime(viewer):
                viewer = candidate
    if viewer is None:
        print("art_kit: build art_kit_view first (ninja -C <build> art_kit_view).", file=sys.stderr)
        return 1
    args = [viewer, out] + [word for pair in options.items() for word in pair]
    for slug in slugs:
        d = load(root, slug)
        item = art_path(root, slug)
        if d.palette:
            item += "=" + ",".join(d.palette)
        args.append(item)
    return subprocess.call(args)


def main_with_root(root, argv):
    args = list(argv)
    try:
        if args[:1] == ["--check"] and len(args) == 1:
            return check_all(root)
        if args[:1] == ["--palettes"]:
            return print_palettes(root, args[1:] or input_slugs(root))
        if args[:1] == ["--view"] and len(args) >= 2:
            out, rest, options = args[1], args[2:], {"--texels": "1", "--scale": "4", "--columns": "5"}
            while rest[:1] and rest[0] in options and len(rest) >= 2:
                options[rest[0]] = rest[1]
                rest = rest[2:]
            return view(root, rest or input_slugs(root), out, options)
        if any(a.startswith("-") for a in args):
            print(__doc__, file=sys.stderr)
            return 2
        return write_all(root, args or input_slugs(root))
    except KitError as e:
        print(f"art_kit: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main_with_root(project_root(), sys.argv[1:]))
