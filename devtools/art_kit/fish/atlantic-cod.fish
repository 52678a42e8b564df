# Atlantic cod (Gadus morhua): a heavy, tapering fish with a big head, the upper jaw overhanging
# the lower, a single barbel on the chin, three separate rounded dorsal fins and two anal fins,
# small pelvic fins under the throat ahead of the pectorals and a square-cut tail. Olive-brown
# back and flanks speckled with dark spots, a pale belly and a pale lateral line that arches
# over the pectoral fin.
name Atlantic cod
date 2026-12-13
palette 14140C 6A6840 8A8458 BEB690 ECE8D8 7A7448 4A4428 1A1A10 E8E2C8 A8A080
width 0 0.7 12 0.65 28 0.4
back 0 0.2 1 -1.2 3 -2.8 7 -4.2 12 -4.8 17 -4.3 22 -3.0 26 -1.9 28.5 -1.6
belly 0 0.6 ^ 0.8 1.6 3.5 3.2 8 4.4 13 4.5 18 3.4 23 2.2 28.5 1.6
fin f along back 7.8 0 8.4 2.6 9.6 3.2 ^ 11.2 1.0 ^ 11.6 0
fin f along back 12.4 0 13.2 2.6 15.4 2.4 ^ 16.8 0.8 ^ 17.2 0
fin f along back 18.2 0 19 2.2 21.4 1.8 ^ 22.8 0.6 ^ 23.2 0
fin f along belly 13 0 13.8 2.2 16.6 1.8 ^ 17.6 0.6 ^ 18 0
fin f along belly 18.8 0 19.6 2.0 22.2 1.6 ^ 23.2 0.5 ^ 23.6 0
fin f pair along belly 5 0 5.8 2.2 ^ 6.6 0
fin f line 0.5:0.4 1.0 1.4 1.2 2.6 1.6 3.5
fin f tail truncate span 9.5 length 5.5
pectoral f smooth 6.6 0.2 8.6 -0.2 10.8 0.8 8.8 1.6
paint k line 0.35 3.6 -1.2 7 -2.2 11 -2.4 15 -1.4 20 -0.6 28 -0.2
paint m circle 6 -3.5 0.35
paint m circle 9 -3.5 0.35
paint m circle 11 -1.5 0.35
paint m circle 13 -3.5 0.35
paint m circle 14 -0.5 0.35
paint m circle 16 -2.5 0.35
paint m circle 18 0.5 0.35
paint m circle 19 -2.5 0.35
paint m circle 21 -1.5 0.35
paint m circle 23 0.5 0.35
paint m circle 24 -1.5 0.35
paint m circle 8 0.5 0.35
paint m circle 4 -2.5 0.35
eye 3.4 -1.4
