# Australian salmon (Arripis trutta): a streamlined, slightly flattened sea perch, not a true
# salmon, with a pointed snout, one long dorsal fin higher in front, a forked tail and yellow
# pectoral fins dark at the base; blue-green to olive above with golden-brown spots and dashes on
# the upper sides, silver-white below.
name Australian salmon
date 2026-12-13
palette 0C1816 3A6A6A 6A9898 BCCAC8 E8EEEC 6A8478 B8902A 101010 1C2420 E0C860
width 0 0.6 12 0.6 26 0.4
back 0 0.2 1 -1.0 3 -2.2 7 -3.4 12 -3.9 17 -3.6 22 -2.5 26 -1.4 29 -0.9
belly 0 0.5 1 1.3 3 2.3 8 3.3 13 3.5 18 3.0 22 2.1 26 1.2 29 0.9
fin f along back 9 0 10 2.8 ^ 14 1.6 ^ 15 1.3 20 1.4 ^ 22.6 0
fin f along belly 17.5 0 18.4 1.8 ^ 22 0.8 ^ 22.6 0
fin f pair along belly 9 0 10.2 1.6 ^ 11.2 0
fin f tail forked span 11.5 fork 2.8
pectoral g smooth 5.4 0.4 7 -0.2 10 0.4 7.2 1.0
paint k ellipse 5.8 0.4 0.6 0.5
paint m ellipse 6 -1.5 0.6 0.35
paint m ellipse 8 -2.5 0.6 0.35
paint m ellipse 9 -0.5 0.6 0.35
paint m ellipse 10 -1.5 0.6 0.35
paint m ellipse 11 -3.5 0.6 0.35
paint m ellipse 12 -2.5 0.6 0.35
paint m ellipse 13 -0.5 0.6 0.35
paint m ellipse 14 -1.5 0.6 0.35
paint m ellipse 15 -3.5 0.6 0.35
paint m ellipse 16 -2.5 0.6 0.35
paint m ellipse 17 -0.5 0.6 0.35
paint m ellipse 18 -1.5 0.6 0.35
paint m ellipse 20 -2.5 0.6 0.35
paint m ellipse 21 -0.5 0.6 0.35
paint m ellipse 23 -1.5 0.6 0.35
eye 2.6 -0.7
