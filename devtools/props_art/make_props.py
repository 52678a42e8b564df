#!/usr/bin/env python3
"""Writes assets/props.txt whole: the sunken chest's six looks, the worm can, the label palettes,
the 96 frames of worms wriggling out of the can, the leaping worms, bubbles and stars.

The chest and can grids are drawn here by hand (left halves mirrored where the art is symmetric);
the worm frames are generated. Edit this file and run it again; the asset is rewritten from it:

    python3 devtools/props_art/make_props.py [assets/props.txt]
"""

import math
import sys

WIDTH, HEIGHT = 22, 24  # every chest look


def mirrored(half):
    """An even-width row from its left half."""
    return half + half[::-1]


def put(rows, x, y, text):
    row = rows[y]
    rows[y] = row[:x] + text + row[x + len(text):]


# The closed chest: rows 0-5 stay clear for the lid to swing into; the lid's top at row 6, its
# glint row 7, its seam (the mouth line) row 13, the body below, the bottom outline row 23.
CLOSED_HALVES = [
    "...........",
    "...........",
    "...........",
    "...........",
    "...........",
    "...........",
    "....OOOOOOO",  # 6 lid top
    "..OO4444444",  # 7 the glint runs along here
    ".O4bb333333",
    ".O3bn333333",  # 9
    "O32bb222222",
    "O21bb222222",
    "O10BB1111yy",  # 12 the lock plate begins
    "O0kBBkkkkyy",  # 13 the seam
    "O33bb3333yk",  # 14 the keyhole
    "O22bb2222yk",
    "O22bn2222yy",
    "O11bb111111",  # 17 a dark gap between planks
    "O33bb333333",
    "O22bn222222",
    "O11bb111111",
    "O00BB000000",
    "OooBBoooooo",
    ".OOOOOOOOOO",  # 23
]


def closed():
    rows = [mirrored(h) for h in CLOSED_HALVES]
    # Moss on a long-sunken lid and body.
    put(rows, 6, 8, "p")
    put(rows, 7, 9, "pp")
    put(rows, 14, 10, "p")
    put(rows, 2, 19, "p")
    put(rows, 19, 21, "pp")
    put(rows, 15, 18, "p")
    return rows


def crack1():
    rows = closed()
    # The lid lifts a hair: light leaks along the seam.
    put(rows, 5, 13, "Y*YY")
    put(rows, 13, 13, "YY*Y")
    return rows


def crack2():
    rows = closed()
    # The lid one row higher, a brighter band of light under it.
    lid = rows[6:13]
    for i, row in enumerate(lid):
        rows[5 + i] = row
    rows[12] = mirrored("O*YYYYY*YWW")
    rows[13] = mirrored("O0YBBYY*Yyy")
    return rows


def half():
    rows = closed()
    # The lid tipped back three rows, its underside dark, the chest's light spilling out.
    for y in range(3, 13):
        rows[y] = "." * WIDTH
    rows[3] = mirrored("....OOOOOOO")
    rows[4] = mirrored("..OO4444444")
    rows[5] = mirrored(".O4bb333333")
    rows[6] = mirrored("O32bb222222")
    rows[7] = mirrored("O10BB111111")
    rows[8] = mirrored("O0kkkkkkkkk")
    rows[9] = mirrored(".O*YYYYYYYY")
    rows[10] = mirrored("O*YYYYYYYYY")
    rows[11] = mirrored("O*YYYYYY*YY")
    rows[12] = mirrored("O10BB1111yy")
    rows[13] = mirrored("O0kBBkkkkyy")
    put(rows, 6, 5, "p")
    return rows


def open_chest():
    rows = ["." * WIDTH for _ in range(HEIGHT)]
    # The lid thrown back: its inside faces us above the box.
    rows[0] = mirrored("....OOOOOOO")
    rows[1] = mirrored("..OO0000000")
    rows[2] = mirrored(".O1BB111111")
    rows[3] = mirrored(".O2BB222222")
    rows[4] = mirrored(".O1bn111111")
    rows[5] = mirrored(".O2BB222222")
    rows[6] = mirrored(".O1BB111111")
    rows[7] = mirrored(".O0BB000000")
    rows[8] = mirrored("OO0000000oo")
    # The back wall inside, treasure heaped against it, the dark mouth in front.
    rows[9] = mirrored("O1oooooo*YW")
    rows[10] = mirrored("O1ooc*YYyYy")
    rows[11] = mirrored("O1oyYcyYcyQ")
    rows[12] = mirrored("O2cYyQcYyWY")
    rows[13] = "O2yYcyQkkkkkkQycYcyY2O"  # the mouth: six k
    rows[14:24] = [mirrored(h) for h in CLOSED_HALVES[14:24]]
    rows[14] = mirrored("O33bb3333yy")
    rows[15] = mirrored("O22bb2222yy")
    put(rows, 2, 19, "p")
    put(rows, 19, 21, "pp")
    return rows


def squash():
    rows = closed()
    # Landed hard: two rows shorter, the lid pressed down.
    del rows[16]
    del rows[9]
    return ["." * WIDTH, "." * WIDTH] + rows


CHEST = [
    ("chest-closed", closed),
    ("chest-crack1", crack1),
    ("chest-crack2", crack2),
    ("chest-half", half),
    ("chest-open", open_chest),
    ("chest-squash", squash),
]

# The worm can, on a 31 by 24 board; the can itself stands in columns 9 to 22, rows 8 to 22, and
# its worms wriggle in columns 10 to 22, rows 1 to 8.
CAN_ROWS = {
    8: "..oooooooooo..",
    9: ".o4dddddddd4o.",
    10: "o3DddddddddD3o",
    11: "oo4i44444443oo",
    12: ".o24i3333321o.",
    13: ".o2KKKKKKKK1o.",
    14: ".o2LLLLLLLL1o.",
    15: ".o2LMMLLMML1o.",
    16: ".o2MLLMMLLM1o.",
    17: ".o2LLLLLLLL1o.",
    18: ".o2KKKKKKKK1o.",
    19: ".o24i3333321o.",
    20: ".o23i3333221o.",
    21: ".o1222222221o.",
    22: "..oooooooooo..",
}


def can():
    rows = []
    for y in range(24):
        middle = CAN_ROWS.get(y, "." * 14)
        rows.append("." * 9 + middle + "." * 8)
    return rows


# Two worms, and now and then a third, rise out of the soil, sway and sink back.
WORMS = [
    # root x, period in frames, phase, shortest, tallest, sway
    (13, 96, 0.0, 2, 8, 1.2),
    (18, 48, 0.35, 2, 5, 1.0),
    (16, 32, 0.6, 0, 4, 0.8),
]
MOST_CELLS = 28


def worm_cells(f, i, height):
    root, _, _, _, _, sway = WORMS[i]
    cells = {}
    for k in range(height):
        y = 8 - k
        bend = sway * math.sin(0.9 * k + 2 * math.pi * f / 24 + i * 1.7) * (k / max(height - 1, 1))
        x = root + round(bend)
        head = k == height - 1
        cells[(x, y)] = "p" if head else "P"
        cells[(x + 1, y)] = "o" if head else ("p" if (k + f // 4) % 3 == 0 else "P")
    return cells


def worm_frame(f):
    """Each worm two cells wide from the soil up, its head shaded with an eye; 8 to 28 cells."""
    cells = {}
    for i, (_, period, phase, shortest, tallest, _) in enumerate(WORMS):
        rise = 0.5 - 0.5 * math.cos(2 * math.pi * (f / period + phase))
        height = max(shortest, round(rise * tallest))
        if height < 2:
            continue
        worm = worm_cells(f, i, height)
        if len(cells) + len(worm) > MOST_CELLS:
            continue
        cells.update(worm)
    out = sorted(cells.items(), key=lambda c: (c[0][1], c[0][0]))
    assert 8 <= len(out) <= MOST_CELLS, (f, len(out))
    for (x, y), _ in out:
        assert 10 <= x <= 22 and 1 <= y <= 8, (f, x, y)
    return out


def palette(name, letters):
    lines = [f"palette {name}"]
    lines += [f"{c} {v}" for c, v in letters]
    return lines + ["end", ""]


def sprite(name, pal, rows):
    for r in rows:
        assert len(r) == len(rows[0]), (name, r)
    return [f"sprite {name} {pal}"] + rows + ["end", ""]


def main():
    out = [
        "# Kelvane props: the sunken chest, the worm can and its worms, bubbles and stars.",
        "# Written whole by devtools/props_art/make_props.py: edit that and run it again.",
        "# Palettes map one letter to RRGGBB; in a sprite `.` is clear.",
        "",
    ]
    out += palette("chest", [
        ("*", "fef3c0"), ("0", "2b1a12"), ("1", "4b2e1d"), ("2", "6e4326"), ("3", "935a30"), ("4", "b9783f"),
        ("B", "2f3440"), ("O", "120d0c"), ("Q", "f9a31b"), ("W", "ffffff"), ("Y", "ffd541"), ("b", "5d6675"),
        ("c", "c07a25"), ("k", "141013"), ("n", "a9b1bc"), ("o", "24160f"), ("p", "4f6b36"), ("y", "e0a52c"),
    ])
    for name, draw in CHEST:
        out += sprite(name, "chest", draw())
    out += palette("can", [
        ("1", "3b4658"), ("2", "67768c"), ("3", "94a4b8"), ("4", "c4d0de"), ("D", "1a1d27"), ("K", "328464"),
        ("L", "5daf8d"), ("M", "92dcba"), ("P", "f5a097"), ("d", "4a3426"), ("i", "eef3f8"), ("o", "242234"),
        ("p", "e86a73"),
    ])
    out += sprite("can", "can", can())
    for kind, k, l, m in [("reef", "be4a2f", "f77622", "feae34"), ("river", "124e89", "0099db", "2ce8f5"),
                          ("coast", "796755", "c7b08b", "e4d2aa"), ("ocean", "143464", "285cc4", "588dbe"),
                          ("glow", "403353", "793a80", "b55088"), ("golden", "bb7547", "f9a31b", "ffd541")]:
        out += palette(f"label-{kind}", [("K", k), ("L", l), ("M", m)])
    out += ["# The worms in the can, one frame every 60 ms: X,Y and a letter of the can's palette,", "# on the can's board."]
    for f in range(96):
        out.append(f"worms {f} " + " ".join(f"{x},{y},{c}" for (x, y), c in worm_frame(f)))
    out.append("")
    out += palette("worm", [("O", "3b1725"), ("P", "f5a097"), ("p", "e86a73")])
    out += sprite("worm0", "worm", [
        "..OOOOO..",
        ".OPPPPPO.",
        "OPpOOOpPO",
        "OpO...OpO",
        ".O.....O.",
    ])
    out += sprite("worm1", "worm", [
        ".....OOO.",
        ".OOO.OPPO",
        "OPPPOPpOO",
        "OppPPpO..",
        ".OOOOO...",
    ])
    out += palette("fx", [
        ("*", "fef3c0"), ("G", "3e8948"), ("O", "122020"), ("W", "ffffff"), ("Y", "ffd541"), ("Z", "c7b08b"),
        ("a", "a8f2e2"), ("g", "265c42"), ("l", "63c74d"), ("x", "e4d2aa"), ("z", "a08662"),
    ])
    out += sprite("bubble0", "fx", ["W"])
    out += sprite("bubble1", "fx", ["Wa", "aa"])
    out += sprite("bubble2", "fx", [".aa.", "aW.a", "a..a", ".aa."])
    out += sprite("star", "fx", [".*.", "*W*", ".*."])
    out += sprite("star-big", "fx", ["..*..", "..*..", "**W**", "..*..", "..*.."])
    path = sys.argv[1] if len(sys.argv) > 1 else "assets/props.txt"
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out).rstrip("\n") + "\n")


if __name__ == "__main__":
    main()
