# Sailfish (Istiophorus platypterus): a slim billfish with a long spear of a bill, a huge
# sail-like first dorsal fin running most of the back, taller than the body is deep and spotted
# dark, a small second dorsal, very long thin pelvic fins, narrow pectorals and a deeply forked
# crescent tail; dark blue above, silver-white below, with rows of pale blue spots in bars.
name sailfish
date 2026-12-13
palette 060A1C 1E2E6A 3A5AA0 B0BCD0 E0E4EE 2A3E8A 7AA8E0 101010 141A40 A8C4E8
width 0 0.8 6 0.6 14 0.6 28 0.45
back 0 -0.1 5 -0.4 6.5 -0.9 8.5 -1.8 11 -2.6 15 -2.9 20 -2.5 24.5 -1.5 28.5 -0.8
belly 0 0.1 ^ 4.5 0.3 6.5 0.8 8.5 1.6 12 2.3 16 2.4 21 1.9 25 1.2 28.5 0.8
fin f along back 8.2 0 8.8 6.4 11.6 8.8 15.6 9.4 19.4 8.4 ^ 21.6 2.0 ^ 22.6 0
fin f along back 24.4 0 25.1 1.0 ^ 25.9 0
fin f along belly 17 0 18 2.4 ^ 20 0.8 ^ 21 0
fin f along belly 24.2 0 24.9 0.9 ^ 25.6 0
fin f pair line 0.5:0.3 9.6 1.8 12.6 4.4 15.6 6.2
fin f pair line 0.8:0.3 9.8 0.6 12 2.6 13.8 3.6
fin f tail lunate span 13 fork 4
paint k over circle 11 -6.5 0.45
paint k over circle 13 -8.5 0.45
paint k over circle 14 -5.5 0.45
paint k over circle 16 -8.5 0.45
paint k over circle 17 -5.5 0.45
paint k over circle 19 -7.5 0.45
paint k over circle 10 -4.5 0.45
paint k over circle 12 -10.5 0.45
paint k over circle 15 -11.5 0.45
paint k over circle 18 -10.5 0.45
paint m poly 12 -6 12.8 -6 12.8 1.4 12 1.4
paint m poly 14 -6 14.8 -6 14.8 1.4 14 1.4
paint m poly 16 -6 16.8 -6 16.8 1.4 16 1.4
paint m poly 18 -6 18.8 -6 18.8 1.2 18 1.2
paint m poly 20 -6 20.8 -6 20.8 1.0 20 1.0
paint m poly 22 -6 22.8 -6 22.8 0.8 22 0.8
eye 7.6 -0.4
