# Australian herring or tommy ruff (Arripis georgianus): a small, slim, compressed fish with a
# pointed head and big eye, a green-grey back with rows of dusky golden-brown spots on the upper
# flank, silver sides and belly, a long dorsal fin (spiny front, soft rear), a yellowish anal
# fin and pectorals, and a forked yellowish tail whose lobes are tipped black.
name Australian herring
date 2026-12-13
palette 0E1614 4A7060 80A098 C8D4D2 EEF2F0 D8C870 5A4A28 101010 141414 E8E0A0
width 0 0.5 12 0.5 28 0.35
back 0 0.1 1 -1.2 3 -2.4 7 -3.4 12 -3.8 17 -3.4 22 -2.3 26 -1.4 28 -1.2
belly 0 0.5 1 1.4 4 2.7 9 3.3 14 3.3 19 2.6 24 1.6 28 1.2
fin f along back 9 0 10 2.6 ^ 12.5 1.8 15 1.0 ^ 16 1.5 19.4 1.4 ^ 20.8 0
fin f along belly 16.6 0 17.6 1.9 ^ 20.4 1.0 ^ 21 0
fin f pair along belly 9.5 0 11 1.6 ^ 11.6 0
fin f tail forked span 10.5 fork 3.6
pectoral f smooth 4.6 0.4 6.4 0 8.4 0.8 6.4 1.4
paint k over ellipse 33.8 -4.7 1.4 0.9 -30
paint k over ellipse 33.8 4.7 1.4 0.9 30
paint m circle 6 -2.5 0.4
paint m circle 9 -2.5 0.4
paint m circle 8 -1.5 0.35
paint m circle 12 -2.5 0.4
paint m circle 11 -1.5 0.35
paint m circle 15 -2.5 0.4
paint m circle 14 -1.5 0.35
paint m circle 18 -2.0 0.4
paint m circle 17 -1.0 0.35
paint m circle 21 -1.5 0.35
paint m circle 20 -0.5 0.35
eye 2.8 -0.6
