# Murray cod (Maccullochella peelii): a big, heavy perch-like fish with a broad scooped head, a
# wide mouth, a low spiny dorsal fin notched from the high rounded soft dorsal, rounded anal,
# pelvic and tail fins; olive-green mottled with dark green over a cream belly.
name Murray cod
date 2026-12-13
palette 141A0E 5A6E3A 728848 9AAA6A E8E4C4 5A6A38 2A3418 1A1A10 3A4624 B8C498
width 0 0.8 12 0.7 28 0.45
back 0 0.1 1 -1.0 3 -2.2 6 -3.6 10 -5.2 15 -5.6 20 -4.8 24 -3.2 28 -2.2
belly 0 0.8 1 1.8 4 3.2 9 4.6 14 5.0 19 4.2 24 2.9 28 2.2
fin f along back 9 0 10 2.2 ^ 14 2.6 ^ 15.4 1.4 ^ 16.4 3.0 21 3.6 24.5 2.5 ^ 26 0
fin f along belly 19 0 20 3.0 23 3.0 ^ 25.5 0
fin f pair along belly 9 0 11 2.6 ^ 12 0
pectoral f smooth 5.6 1.6 7.4 1.0 9.6 2.4 8 3.4
fin f tail rounded span 8.5
paint k line 0.4 0 0.7 2.4 1.0 4.2 0.7
paint m smooth 8 -3 10 -3.6 11 -2 9 -1.6
paint m smooth 13 -4 15.6 -4.4 16 -2.4 13.6 -2.2
paint m smooth 18 -3 20.6 -3.6 21 -1.6 18.6 -1.4
paint m smooth 11 0 13.4 -0.6 14 1.2 11.6 1.6
paint m smooth 16 0.8 18 0 19 1.6 17 2.4
paint m smooth 22 -0.8 24.6 -1.2 24.6 0.8 22.4 0.8
paint m smooth 6 -0.6 7.6 -1 8 0.4 6.6 0.8
eye 3.4 -1.1
