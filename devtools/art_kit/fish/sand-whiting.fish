# Sand whiting (Sillago ciliata): a long, slim, almost round fish with a long tapering snout and
# small mouth, plain pale sandy-silver without markings, a dark spot at the base of the
# pectoral fin, two dorsal fins (a spiny first and a long soft second), a long anal fin, yellow
# pelvic and anal fins, and a slightly forked tail.
name sand whiting
date 2026-12-13
palette 1E1A12 C0B490 D0C6A8 E2DAC6 F4F0E6 E8C850 9A8A68 1A1A10 141414 CCC0A0
width 0 0.6 12 0.6 28 0.45
back 0 0.1 1 -0.8 3.5 -1.8 8 -2.8 13 -3.1 18 -2.9 23 -2.0 27 -1.3 28.5 -1.2
belly 0 0.4 1 1.0 4 1.9 9 2.7 14 2.9 19 2.5 24 1.7 28.5 1.2
fin g along back 8 0 8.7 2.6 ^ 10.4 1.6 12 0.4 ^ 12.4 0
fin g along back 13 0 13.7 1.9 22 1.2 ^ 23.6 0
fin f along belly 13.4 0 14.1 1.7 22 1.1 ^ 23.2 0
fin f pair along belly 8.6 0 10 1.6 ^ 10.6 0
fin g tail emarginate span 8.5 fork 1.4
pectoral g smooth 5.4 0 7.2 -0.3 9 0.4 7.2 0.9
paint k circle 5.6 -0.1 0.5
paint m line 0.3 0 0.3 1.4 0.4
eye 2.8 -0.6
