# Cobia (Rachycentron canadum): a long, shark-like fish with a broad flat head and jutting lower
# jaw, a row of short separate spines for a first dorsal fin, a long second dorsal and anal fin
# each with a high front lobe, long pointed pectoral fins and a forked tail with the upper lobe a
# little longer; dark brown above, a black band from the snout through the eye to the tail
# bordered by two narrow pale stripes, and a pale belly.
name cobia
date 2026-12-13
palette 0E0A08 4A3A2E 5A4A3C C8BCAA ECE6DA 3A2E24 1A1410 101010 D8CCB4 8A7A6A
width 0 0.9 8 0.75 20 0.6 27 0.45
back 0 0.6 ^ 1 -0.2 3 -1.2 6 -2.1 10 -2.9 15 -3.3 20 -3.0 24 -2.0 27.5 -1.1
belly 0 1.1 1 1.7 4 2.7 8 3.4 13 3.6 18 3.2 22 2.2 27.5 1.1
finlets f back 9 15 7 0.9
fin f along back 15.5 0 16.5 3.2 ^ 18.4 1.4 23 0.8 ^ 25.5 0
fin f along belly 17 0 18 2.8 ^ 19.8 1.2 23 0.7 ^ 25 0
fin f pair along belly 9.4 0 10.8 1.6 ^ 11.6 0
fin f tail forked span 11 lower 0.85 fork 3.6
pectoral f smooth 6.4 1.0 ^ 9 0.6 13.4 1.8 ^ 9.6 2.0 ^
paint m line 1.6:0.9 0.6 0 8 0 20 0 27.6 0
paint k line 0.5 1 -1.5 12 -1.5 26 -1
paint k line 0.5 3 1.5 12 1.5 26 1
paint k circle 3 0 0.75
eye 3 0
