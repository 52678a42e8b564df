# Albacore (Thunnus alalunga): a torpedo of a tuna, deepest under the first dorsal fin, with very
# long sabre-like pectoral fins reaching back past the anal fin, a tall first and sickle-shaped
# second dorsal and anal fins, rows of small yellow finlets, keels on a thin tail stalk and a
# lunate tail with a white trailing edge; dark blue above, an iridescent blue band, silver below.
name albacore
date 2026-12-13
palette 060A14 1E2A4E 3A4C74 B4BCCC E0E4EC 2A3860 4A6A9A FEF3C0 E8ECF4 F4EE88
width 0 0.8 8 0.75 20 0.7 27 0.5
thick 4
back 0 0.2 1 -1.0 3 -2.4 6 -3.8 10 -4.8 14 -5.0 18 -4.4 22 -2.9 25.5 -1.2 27.5 -0.7
belly 0 0.6 1 1.4 4 2.9 8 4.1 12 4.5 16 4.1 20 2.9 24 1.3 27.5 0.7
fin f along back 9 0 10 3.2 ^ 12.5 1.6 14 0.7 ^ 15 0
fin f along back 16 0 17 3.0 ^ 18.6 0.6 ^ 19 0
fin f along belly 17 0 18 2.6 ^ 19.6 0.5 ^ 20 0
fin f pair along belly 9 0 10 1.4 ^ 10.6 0
finlets g back 20 26.5 7 0.9
finlets g belly 20.5 26.5 6 0.9
fin f rim tail lunate span 15 fork 2.6
pectoral f smooth 7.4 0.2 ^ 13 -0.7 19 -1.2 ^ 22.5 -1.2 ^ 17 0 12 0.9 8.4 1.2 ^
paint g ellipse 27 0 1.2 0.35
paint m line 0.8 4 -0.9 14 -1.8 24 -1.0
eye 3.6 -0.9
