#!/usr/bin/env python3
"""Generates assets/ui/world.txt, the game's land mask at 2.5 degrees.

Source: the land of Natural Earth at 1:50m (public domain), taken from the outline of that land, the
1:50m coastline layer, as shipped by the Debian package r-cran-rnaturalearthdata. See README.md
beside this script for how to run it and the rule that makes a cell land.

    python3 devtools/world_map/make_world_map.py            # writes assets/ui/world.txt
    python3 devtools/world_map/make_world_map.py LINES.txt  # reads lines dumped by dump_coastline.R

Each map cell (column c, row r) spans longitudes -180 + 2.5c .. -177.5 + 2.5c and latitudes
87.5 - 2.5r .. 90 - 2.5r. The cell is land ("#") when at least a third of a 10 x 10 grid of sample
points inside it (the centres of its 100 squares of 0.25 degrees), that is 34 or more, fall on land;
else it is sea (".").
"""

import os
import subprocess
import sys
import tempfile

COLUMNS, ROWS, CELL = 144, 72, 2.5
SAMPLES = 10  # sample points per cell edge
STEP = CELL / SAMPLES


def read_lines(path):
    """Returns the coastline's lines, each a list of (lon, lat)."""
    lines = []
    with open(path) as text:
        for row in text:
            parts = row.split()
            if parts[0] == "line":
                lines.append([])
            else:
                lines[-1].append((float(parts[0]), float(parts[1])))
    return lines


def close_rings(lines):
    """Turns the coastline into closed rings of land.

    Pieces cut at 110 degrees west are chained end to start until they close. A chain that runs from
    one side of the map to the other is Antarctica, closed round the South Pole. Any other chain still
    open is closed by the straight step between its ends: pieces cut at the 180th meridian begin and
    end on the same side of it, so the step runs along the meridian, and one islet off Korea stops a
    few hundredths of a degree short of its start."""
    rings, pieces = [], []
    for line in lines:
        (rings if line[0] == line[-1] else pieces).append(line)
    starts = {piece[0]: piece for piece in pieces}
    used = set()
    for piece in pieces:
        if id(piece) in used:
            continue
        used.add(id(piece))
        ring = list(piece)
        while ring[-1] != ring[0]:
            following = starts.get(ring[-1])
            if following is None or id(following) in used:
                break
            used.add(id(following))
            ring.extend(following[1:])
        west, east = ring[0][0], ring[-1][0]
        if ring[-1] != ring[0] and abs(west - east) >= 359:
            ring += [(east, -90.0), (west, -90.0)]
        rings.append(ring)
    return rings


def land_samples(rings):
    """Marks each sample point that lies inside the land: inside an odd number of rings, so the
    Caspian Sea, a ring within Eurasia, stays water. Returns one bytearray per sample row, north
    first."""
    width, height = COLUMNS * SAMPLES, ROWS * SAMPLES
    crossings = {}
    for ring in rings:
        count = len(ring)
        for i in range(count):
            x0, y0 = ring[i]
            x1, y1 = ring[(i + 1) % count]
            if y0 == y1:
                continue
            low, high = min(y0, y1), max(y0, y1)
            # sample rows whose latitude lies in [low, high): the half-open rule counts a vertex once
            first = max(0, int((90 - high) / STEP - 0.5) - 1)
            last = min(height - 1, int((90 - low) / STEP - 0.5) + 1)
            for k in range(first, last + 1):
                y = 90 - (k + 0.5) * STEP
                if low <= y < high:
                    crossings.setdefault(k, []).append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    grid = [bytearray(width) for _ in range(height)]
    for k, xs in crossings.items():
        xs.sort()
        row = grid[k]
        for a, b in zip(xs[0::2], xs[1::2]):
            # sample columns whose longitude lies in [a, b]
            j0 = max(0, int((a + 180) / STEP - 0.5 + 1 - 1e-9))
            j1 = min(width - 1, int((b + 180) / STEP - 0.5))
            for j in range(j0, j1 + 1):
                if a <= -180 + (j + 0.5) * STEP <= b:
                    row[j] = 1
    return grid


def mask_lines(grid):
    """The map's 72 lines, north first: a cell is land when at least a third of its samples are."""
    lines = []
    for r in range(ROWS):
        cells = []
        for c in range(COLUMNS):
            land = sum(grid[r * SAMPLES + i][c * SAMPLES + j] for i in range(SAMPLES) for j in range(SAMPLES))
            cells.append("#" if 3 * land >= SAMPLES * SAMPLES else ".")
        lines.append("".join(cells))
    return lines


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    if len(sys.argv) > 1:
        coastline = read_lines(sys.argv[1])
    else:
        with tempfile.TemporaryDirectory() as temp:
            lines_path = os.path.join(temp, "coastline.txt")
            subprocess.run(["Rscript", os.path.join(here, "dump_coastline.R"), lines_path], check=True)
            coastline = read_lines(lines_path)
    lines = mask_lines(land_samples(close_rings(coastline)))
    out = os.path.join(root, "assets", "ui", "world.txt")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", newline="\n") as text:
        text.write("".join(line + "\n" for line in lines))
    land = sum(line.count("#") for line in lines)
    print(f"{out}: {land} land cells, {ROWS * COLUMNS - land} sea cells", file=sys.stderr)


if __name__ == "__main__":
    main()
