#!/usr/bin/env python3
"""Tests of the art kit: its curves, its refusals, the art text it writes and its check mode."""

import contextlib
import io
import os
import re
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art_kit  # noqa: E402

PLAIN = """\
# a plain fish for the tests
name plain fish
date 2026-12-13
width 0 0.5 28 0.3
back 0 0 4 -4 14 -5 28 -1.5
belly 0 0 4 4 14 5 28 1.5
fin f rim along back 10 0 12 3 ^ 18 0
fin f pair along belly 10 0 12 2 ^ 13 0
fin f tail forked span 9
paint m bar 14 15
paint k over circle 31 0 1
eye 3 -1
"""


def draw_text(text, slug="plain-fish"):
    return art_kit.draw(art_kit.read_input(slug, f"fish/{slug}.fish", text))


class Curves(unittest.TestCase):
    def test_smooth_curve_passes_through_every_point_and_keeps_its_ends(self):
        points = [(0.0, 0.0), (4.0, -4.0), (14.0, -5.0), (28.0, -1.5)]
        curve = art_kit.smooth_open(points)
        self.assertEqual(curve[0], points[0])
        self.assertEqual(curve[-1], points[-1])
        for p in points:
            self.assertTrue(any(abs(c[0] - p[0]) < 1e-9 and abs(c[1] - p[1]) < 1e-9 for c in curve))
        self.assertGreater(len(curve), 20)

    def test_simplify_drops_points_on_a_straight_line_only(self):
        line = [(float(x), 0.0) for x in range(10)]
        self.assertEqual(art_kit.simplify(line), [(0.0, 0.0), (9.0, 0.0)])
        bent = line[:5] + [(5.0, 1.0)] + line[6:]
        self.assertIn((5.0, 1.0), art_kit.simplify(bent))

    def test_numbers_are_written_with_two_decimals_and_no_negative_zero(self):
        for value, text in ((0.0, "0.00"), (-0.001, "0.00"), (3.14159, "3.14"), (-2.5, "-2.50"), (34, "34.00")):
            self.assertEqual(art_kit.fmt(value), text)

    def test_the_decal_test_follows_the_builders_span_rule(self):
        # A square from art x 10 to 20: texel 80 (centre 10.0625) is in, texel 160 (centre 20.0625) out.
        square = [(10.0, 10.0), (20.0, 10.0), (20.0, 20.0), (10.0, 20.0)]
        self.assertTrue(art_kit._texel_inside(square, 80, 120))
        self.assertTrue(art_kit._texel_inside(square, 159, 120))
        self.assertFalse(art_kit._texel_inside(square, 160, 120))
        self.assertFalse(art_kit._texel_inside(square, 79, 120))


class Drawing(unittest.TestCase):
    def test_the_art_has_the_header_provenance_and_frame_of_kit_output(self):
        lines = draw_text(PLAIN).split("\n")
        self.assertEqual(lines[0], "# drawn by devtools/art_kit/art_kit.py from devtools/art_kit/fish/plain-fish.fish")
        self.assertTrue(lines[1].startswith("# edit that input"))
        self.assertEqual(lines[2], "name plain fish")
        self.assertTrue(lines[3].startswith("source own work: devtools/art_kit/fish/plain-fish.fish"))
        self.assertIn("Kelvane", lines[4])
        self.assertEqual(lines[5], "licence own work")
        self.assertTrue(lines[6].startswith("method "))
        self.assertEqual(lines[7], "date 2026-12-13")
        self.assertEqual(lines[8], "frame left 0.00 0.00 34.00")
        self.assertEqual(lines[-1], "")
        self.assertFalse(any(line.startswith("#") or not line.strip() for line in lines[2:-1]))

    def test_every_number_has_two_decimals_and_every_shape_line_is_in_order(self):
        text = draw_text(PLAIN)
        keys = [line.split()[0] for line in text.split("\n")[8:-1]]
        self.assertEqual(keys, ["frame", "width", "back", "belly", "fin", "fin", "fin", "paint", "paint", "decal"])
        for line in text.split("\n")[8:-1]:
            for word in line.split()[1:]:
                if re.match(r"^-?[0-9]", word):
                    self.assertRegex(word, r"^-?[0-9]+\.[0-9]{2}$")
        self.assertIn("\nfin f rim ", text)
        self.assertIn("\nfin f pair ", text)
        self.assertIn("\npaint k over ", text)
        self.assertIn("\ndecal e 3.00 -1.00\n", text)

    def test_drawing_twice_gives_the_same_text(self):
        self.assertEqual(draw_text(PLAIN), draw_text(PLAIN))

    def test_a_fin_along_the_back_starts_on_the_outline(self):
        d = art_kit.read_input("plain-fish", "p", PLAIN)
        body = art_kit.Body(art_kit.smooth_open(d.back[1]), art_kit.smooth_open(d.belly[1]))
        fin = art_kit._along(d.fins[0][0], body, ["back", "10", "0", "12", "3", "^", "18", "0"])
        self.assertAlmostEqual(fin[0][1], body.top(10))
        self.assertTrue(all(y <= body.top(x) + 1.0 + 1e-9 for x, y in fin))

    def test_the_tail_reaches_the_tip_of_the_fish(self):
        text = draw_text(PLAIN)
        tail = [line for line in text.split("\n") if line.startswith("fin f ") and "pair" not in line
                and "rim" not in line][0]
        xs = [float(w) for w in tail.split()[2::2]]
        self.assertAlmostEqual(max(xs), 34.0, places=2)

    def test_finlets_and_pectorals_become_their_fins_and_paints(self):
        text = draw_text(PLAIN + "finlets g back 20 26 3 0.8\npectoral f smooth 6 1 9 0.5 10 2\n")
        self.assertEqual(text.count("\nfin g "), 3)
        fin = [line for line in text.split("\n") if line.startswith("fin f pair ")][-1]
        self.assertIn("\npaint f " + fin[len("fin f pair "):] + "\n", text)

    def test_optional_keys_are_written_only_when_given(self):
        text = draw_text(PLAIN)
        for key in ("depth", "thick", "bands"):
            self.assertNotIn(f"\n{key} ", text)
        extra = draw_text(PLAIN + "depth 1.2\nthick 4\nbands 0.2 0.5 0.8\n")
        self.assertIn("\ndepth 1.20\nthick 4.00\nbands 0.20 0.50 0.80\nback ", extra)


class Refusals(unittest.TestCase):
    CASES = [
        ("colour red\n", "colour is not a keyword of the art kit."),
        ("fin e along back 1 0 2 1 3 0\n", "a fin's role must be one of bulvfmkg."),
        ("paint m\n", "a paint needs a shape."),
        ("paint m blob 1 2 3 4 5 6\n", "blob is not a shape"),
        ("paint m poly 1 2 3 4 5\n", "points come in x y pairs, and one number is left over."),
        ("paint m poly 1 2 3 4\n", "needs at least 3 x y pairs."),
        ("paint m poly 1 two 3 4 5 6\n", "two is not a number."),
        ("paint m poly ^ 1 2 3 4 5 6\n", "a ^ must follow a whole x y pair."),
        ("paint m tail forked span 3\n", "tail is a fin's shape, not a paint's."),
        ("fin f tail crescent span 3\n", "tail takes one of truncate"),
        ("fin f tail forked fork 2\n", "tail needs a span"),
        ("fin f tail forked span 3 span 4\n", "span is given twice."),
        ("fin f tail forked span 3 width 4\n", "width is not one of span, length, fork, lower, drop, at."),
        ("fin f smooth 20 -30 22 -30 21 -20\n", "outside the drawn canvas"),
        ("fin f poly 37 0 38 1 37 2\n", "outside the drawn canvas"),
        ("width 0 0.05 20 0.5\n", "width 0.05 is outside 0.1 to 4."),
        ("width 0 0.5 20\n", "width takes one number, or X W pairs along the body."),
        ("thick 3\n", "thick takes one number from 3.2 to 8."),
        ("depth 4\n", "depth takes one number from 0.1 to 3."),
        ("bands 0.5 0.4 0.7\n", "bands takes three shares rising between 0 and 1."),
        ("date 2026-1-2\n", "date takes YYYY-MM-DD."),
        ("palette 000000\n", "palette takes ten RRGGBB colours"),
        ("decal x 1 1\n", "a decal's role must be one of bulvfmekg."),
        ("decal m 1\n", "decal takes one x y."),
        ("decal m 40 0\n", "the decal at 40.00 0.00 is not well inside the fish."),
        ("finlets g side 1 2 3 4\n", "finlets takes a role, back or belly"),
        ("finlets g back 5 4 3 1\n", "finlets needs from below to"),
        ("paint m line 0 1 1 2 2\n", "a line's width must be above 0."),
        ("paint m circle 1 1\n", "circle takes x, y and a radius above 0."),
        ("paint m bar 1 2 3\n", "bar takes x from and to at the top"),
    ]

    def test_each_refusal_names_the_file_and_line_in_a_sentence(self):
        lines_before = PLAIN.count("\n")
        for extra, message in self.CASES:
            with self.subTest(extra=extra):
                with self.assertRaises(art_kit.KitError) as caught:
                    draw_text(PLAIN + extra)
                self.assertIn(message, str(caught.exception))
                self.assertTrue(str(caught.exception).startswith(f"fish/plain-fish.fish:{lines_before + 1}: "))

    def test_missing_keys_an_eye_and_too_many_decals_refuse_the_file(self):
        without = {key: "\n".join(l for l in PLAIN.split("\n") if not l.startswith(key)) for key in
                   ("name", "date", "width", "back", "belly", "eye")}
        for key, text in without.items():
            with self.subTest(key=key):
                with self.assertRaises(art_kit.KitError) as caught:
                    draw_text(text)
                expected = ("there is no eye line; every fish needs its eye." if key == "eye"
                            else f"there is no {key} line.")
                self.assertEqual(str(caught.exception), f"fish/plain-fish.fish: {expected}")
        with self.assertRaises(art_kit.KitError) as caught:
            draw_text(PLAIN + "decal m 14 0\n" * 16)
        self.assertEqual(str(caught.exception), "fish/plain-fish.fish: has 17 decals, at most 16.")


class Files(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        os.makedirs(os.path.join(self.root, art_kit.FISH_DIR))
        with open(os.path.join(self.root, art_kit.FISH_DIR, "plain-fish.fish"), "w") as f:
            f.write(PLAIN)

    def tearDown(self):
        self.folder.cleanup()

    def run_quietly(self, call):
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            code = call()
        return code, out.getvalue(), err.getvalue()

    def test_writing_then_checking_agrees_and_writing_again_changes_nothing(self):
        code, out, _ = self.run_quietly(lambda: art_kit.write_all(self.root, ["plain-fish"]))
        self.assertEqual((code, out), (0, "wrote assets/species/art/plain-fish.txt\n"))
        code, out, _ = self.run_quietly(lambda: art_kit.write_all(self.root, ["plain-fish"]))
        self.assertEqual((code, out), (0, ""))
        code, out, err = self.run_quietly(lambda: art_kit.check_all(self.root))
        self.assertEqual((code, err), (0, ""))
        self.assertIn("1 arts agree", out)

    def test_check_reports_an_art_that_differs_and_a_kit_art_without_input(self):
        self.run_quietly(lambda: art_kit.write_all(self.root, ["plain-fish"]))
        art = os.path.join(self.root, art_kit.ART_DIR, "plain-fish.txt")
        with open(art, "a") as f:
            f.write("decal m 14 0\n")
        with open(art) as f:
            kit_text = f.read()
        with open(os.path.join(self.root, art_kit.ART_DIR, "orphan.txt"), "w") as f:
            f.write(kit_text)
        with open(os.path.join(self.root, art_kit.ART_DIR, "hand-drawn.txt"), "w") as f:
            f.write("name hand drawn\n")
        code, _, err = self.run_quietly(lambda: art_kit.check_all(self.root))
        self.assertEqual(code, 1)
        self.assertIn("assets/species/art/plain-fish.txt differs from what devtools/art_kit/fish/plain-fish.fish "
                      "draws; run the kit.", err)
        self.assertIn("assets/species/art/orphan.txt says the kit drew it, but its input is missing.", err)
        self.assertNotIn("hand-drawn", err)

    def test_palette_hints_print_as_table_rows_marking_the_changed_ones(self):
        hint = "palette 010101 020202 030303 040404 050505 060606 070707 080808 090909 0A0A0A\n"
        with open(os.path.join(self.root, art_kit.FISH_DIR, "plain-fish.fish"), "a") as f:
            f.write(hint)
        os.makedirs(os.path.join(self.root, "src", "species"))
        table = os.path.join(self.root, art_kit.PALETTE_TABLE)
        row = ('    {"plain-fish",                   {0x010101, 0x020202, 0x030303, 0x040404, 0x050505, '
               '0x060606, 0x070707, 0x080808, 0x090909, 0x0A0A0A}},')
        for held, mark in ((row, ""), (row.replace("0x0A0A0A", "0x0B0B0B"), "  // differs from the table")):
            with open(table, "w") as f:
                f.write(held + "\n")
            code, out, _ = self.run_quietly(lambda: art_kit.print_palettes(self.root, ["plain-fish"]))
            self.assertEqual((code, out), (0, row + mark + "\n"))

    def test_a_missing_input_and_a_bad_slug_are_refused(self):
        code, _, err = self.run_quietly(lambda: art_kit.main_with_root(self.root, ["no-such-fish"]))
        self.assertEqual(code, 1)
        self.assertIn("devtools/art_kit/fish/no-such-fish.fish: could not be read", err)
        code, _, err = self.run_quietly(lambda: art_kit.main_with_root(self.root, ["Bad_Slug"]))
        self.assertEqual(code, 1)
        self.assertIn("Bad_Slug is not a slug", err)


if __name__ == "__main__":
    unittest.main()
