# Red mullet (Mullus surmuletus): an elongate fish with a steep, almost vertical face, a low
# mouth and two long barbels under the chin, two well-separated dorsal fins (the first tall and
# spiny), a forked tail; rosy red above, paler red-pink below, with yellow stripes along the
# flank and a white belly.
name red mullet
date 2026-12-13
palette 2A0A0A C8383A D84A48 E88070 F4D8C8 E89070 F0C040 1A1A10 A82A2A F8E0C0
width 0 0.55 12 0.55 28 0.4
back 0 0.6 0.4 -0.6 1.4 -2.2 3.2 -3.4 7 -4.1 12 -4.3 17 -3.7 22 -2.5 26 -1.6 28.5 -1.4
belly 0 0.6 0.6 1.6 3 2.8 8 3.6 13 3.6 18 2.9 23 1.9 28.5 1.4
fin f along back 7.6 0 8.4 3.6 ^ 10.2 2.4 11.6 0.6 ^ 12 0
fin f along back 15.6 0 16.4 2.2 ^ 19 1.0 ^ 19.6 0
fin f along belly 16.4 0 17.2 2.0 ^ 19.8 0.9 ^ 20.4 0
fin f pair along belly 8 0 9.4 2.0 ^ 10 0
fin g line 0.5:0.4 0.6 1.4 1.4 3.2 3.6 4.4
fin f tail forked span 10.5 fork 3.6
pectoral f smooth 5.4 0.4 7.2 0 9.2 0.8 7.2 1.4
paint k over line 0.4 7.4 -4.6 9.2 -6.0 11.4 -5.0
paint m line 0.6 3.6 -0.5 12 -0.6 20 -0.5 28 -0.4
paint m line 0.6 4 1.0 12 1.5 20 1.2 27 0.6
eye 2.6 -1.6
