# Blue-and-gold fusilier (Caesio caerulaurea): a slim, streamlined schooling fish with a small
# mouth and a big eye, a long low dorsal fin, a deeply forked tail with a dark streak along each
# lobe; blue above, white below, and a golden-yellow stripe along the upper side from above the
# eye to the tail.
name blue-and-gold fusilier
date 2026-12-13
palette 0A1A30 2A5AB8 3A78D0 A8C4E8 EEF2F8 5A88D0 F2D040 101010 10183A C8D8F0
width 0 0.6 12 0.6 26 0.4
back 0 0.2 1 -1.1 3 -2.4 7 -3.5 12 -3.9 17 -3.6 22 -2.5 26 -1.3 29 -0.8
belly 0 0.6 1 1.4 3 2.4 8 3.3 13 3.5 18 3.0 22 2.1 26 1.2 29 0.8
fin f along back 8.5 0 9.4 1.8 ^ 16 1.2 22 1.2 ^ 24.6 0
fin f along belly 17 0 17.8 1.5 ^ 23 0.9 ^ 24.4 0
fin f pair along belly 9 0 10 1.4 ^ 11 0
fin f tail forked span 12.5 fork 3
pectoral f smooth 5.4 0.4 7 -0.2 9.4 0.4 7.2 1.0
paint m line 0.9:0.7 3.4 -2.2 9 -2.7 16 -2.6 22 -1.7 29.5 -0.4
paint k over line 0.6 29.2 -0.6 31 -3.0 33.2 -5.2
paint k over line 0.6 29.2 0.6 31 3.0 33.2 5.2
eye 2.6 -0.8
