# Clark's anemonefish (Amphiprion clarkii): a stout oval anemonefish with a blunt rounded head,
# a continuous dorsal fin notched between its spiny and soft parts, a slightly forked tail; black
# over most of the flank, with an orange snout, chest, belly and fins, a pale yellow tail, and
# three white bars: a broad one behind the eye, a broad one under the dorsal notch and a narrow
# one on the tail stalk.
name Clark's anemonefish
date 2026-12-13
palette 140804 2A1810 3A2014 E87A20 F08A2A F09A30 F8F8F4 101010 F8C040 FFD870
width 0 0.55 12 0.5 27 0.35
bands 0.3 0.55 0.8
back 0 0.2 1 -1.6 3 -3.6 6 -5.4 10 -6.4 15 -6.3 20 -5.1 24 -3.4 27.5 -2.4
belly 0 0.8 1.2 2.0 4 3.9 8 5.4 13 5.8 18 4.9 22.5 3.4 27.5 2.4
fin f along back 6.5 0 7.5 2.4 11 2.8 ^ 14.5 1.6 ^ 17 3.6 21 3.4 ^ 25.5 0
fin f along belly 16 0 17.5 3.2 21 3.0 ^ 24.6 0
fin f pair along belly 8.5 0 10.5 3.0 ^ 11.6 0
fin g tail emarginate span 11 fork 1.6
paint u above -3 -10 34 -10 34 4.2 28 2 22 2.6 16 2.2 12 1.4 8 0.2 5 -1 2 -1.4 ^ -3 -1.4
paint l ahead 1.8 -8 2.6 -2 4 4 4 10
paint m over line 1.8:1.4 7.6 -8 6.8 -4 6.4 0 6.8 4 7.6 7
paint m over line 2.2:1.8 15.6 -9 15.2 -4 15.2 0 15.6 5 16.2 8
paint m line 1.0 26.2 -4 26.2 4
pectoral f smooth 8.4 0.8 10.6 0.2 12.2 1.2 10.6 2.2
paint k circle 3.6 -1.9 1.1
eye 3.6 -1.9
