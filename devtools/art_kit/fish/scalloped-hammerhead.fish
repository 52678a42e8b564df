# Scalloped hammerhead (Sphyrna lewini): a big, slim shark whose head is a wide flat blade (the
# cephalofoil) with a scalloped front edge and an eye at each tip; seen side-on the blade shows
# as a thin flat hammer jutting ahead of a slim neck, the eye at its front corner. A very tall
# sickle of a first dorsal fin, a small second dorsal, a bigger anal fin, short pectorals, and a
# heterocercal tail with a long upper lobe. Grey-bronze above, white below, the tips of the
# pectorals and the lower lobe dusky.
name scalloped hammerhead
date 2026-12-13
palette 10120E 7A7A68 8E8E7C B8B8AA ECECE6 72725E 5A5A48 1A1A10 3A3A30 C4C4B4
width 0 1.6 1.6 1.6 2.4 0.9 10 0.75 27 0.5
thick 5
back 0 -2.4 0.3 -3.6 ^ 1.6 -3.6 ^ 2.2 -1.4 ^ 4 -1.5 7 -2.4 11 -3.3 15 -3.4 19 -2.6 23 -1.5 26 -0.9 27.5 -0.8
belly 0 1.4 0.3 2.6 ^ 1.6 2.6 ^ 2.2 1.0 ^ 5 1.6 8 2.5 12 2.9 16 2.7 20 1.8 24 1.0 27.5 0.8
fin f along back 10 0 11.2 3.4 13 7.6 ^ 13.4 4.4 14.4 1.2 ^ 16 0.4 ^ 16.2 0
fin f along back 22.8 0 23.4 1.2 ^ 24 0.4 ^ 24.6 0
fin f along belly 20.6 0 21.4 1.8 ^ 22.2 0.6 ^ 23 0
fin f along belly 15.2 0 16 1.4 ^ 17 0.4 ^ 17.4 0
fin f pair smooth 6.4 2.2 7.8 3.6 9.8 5.0 ^ 9.6 3.2 9 2.2
fin f tail heterocercal span 13.5 length 7 lower 0.7
paint k over circle 9.6 4.6 0.6
paint k over circle 30.6 5.0 0.8
paint k line 0.25 5.4 -0.2 5.6 1.2
paint k line 0.25 6.4 -0.4 6.6 1.4
paint k line 0.25 7.4 -0.6 7.6 1.6
eye 1 -2.5
