#!/usr/bin/env python3
"""Generates assets/ui/world.txt, the game's land mask at 2.5 degrees.

Source: the Natural Earth 1:50m countries layer (public domain), as shipped by the Debian package
r-cran-rnaturalearthdata (apt-get install r-cran-rnaturalearthdata; it brings R and sp). The game
never needs it: the generated file is committed, and this script is run by hand only when the mask
should be made again.

    python3 devtools/world_map/make_world_map.py            # writes assets/ui/world.txt

Each map cell (column c, row r) spans longitudes -180 + 2.5c .. -177.5 + 2.5c and latitudes
87.5 - 2.5r .. 90 - 2.5r. The cell is land ("#") when at least half of a 10 x 10 grid of sample points
inside it falls on land, else sea (".").
"""

import os
import subprocess
import sys
import tempfile

COLUMNS, ROWS, CELL = 144, 72, 2.5
SAMPLES = 10  # sample points per cell edge
STEP = CELL / SAMPLES


def read_rings(path):
    """Returns {country: [ring, ...]}, each ring a list of (lon, lat)."""
    countries = {}
    ring = None
    with open(path) as text:
        for line in text:
            parts = line.split()
            if parts[0] == "ring":
                ring = []
                countries.setdefault(int(parts[1]), []).append(ring)
            else:
                ring.append((float(parts[0]), float(parts[1])))
    return countries


def land_samples(countries):
    """Marks each sample point that lies inside some country (even-odd within a country, so holes
    such as lakes stay open). Returns one bytearray per sample row, north first."""
    width, height = COLUMNS * SAMPLES, ROWS * SAMPLES
    grid = [bytearray(width) for _ in range(height)]
    for rings in countries.values():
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
                        x = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                        crossings.setdefault(k, []).append(x)
        for k, xs in crossings.items():
            xs.sort()
            row = grid[k]
            for a, b in zip(xs[0::2], xs[1::2]):
                j0 = max(0, int((a + 180) / STEP - 0.5 + 1 - 1e-9))
                j1 = min(width - 1, int((b + 180) / STEP - 0.5))
                for j in range(j0, j1 + 1):
                    xj = -180 + (j + 0.5) * STEP
                    if a <= xj <= b:
                        row[j] = 1
    return grid


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as temp:
        rings_path = os.path.join(temp, "rings.txt")
        subprocess.run(["Rscript", os.path.join(here, "dump_land.R"), rings_path], check=True)
        grid = land_samples(read_rings(rings_path))
    lines = []
    for r in range(ROWS):
        cells = []
        for c in range(COLUMNS):
            land = sum(grid[r * SAMPLES + i][c * SAMPLES + j] for i in range(SAMPLES) for j in range(SAMPLES))
            cells.append("#" if 2 * land >= SAMPLES * SAMPLES else ".")
        lines.append("".join(cells))
    out = os.path.join(root, "assets", "ui", "world.txt")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", newline="\n") as text:
        text.write("".join(line + "\n" for line in lines))
    land = sum(line.count("#") for line in lines)
    print(f"{out}: {land} land cells, {ROWS * COLUMNS - land} sea cells", file=sys.stderr)


if __name__ == "__main__":
    main()
