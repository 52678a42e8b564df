# Great barracuda (Sphyraena barracuda): a long, cylindrical pike of a fish with a long pointed
# head, a big mouth with a jutting lower jaw, two small dorsal fins far apart, the second over the
# anal fin, and a forked tail with pale tips; blue-grey above, silver below, dark bars on the
# upper side and scattered black blotches on the lower rear side.
name great barracuda
date 2026-12-13
palette 10181A 4E6060 7A8C8C B8C4C4 E4EAEA 4A5858 1E2828 D8C060 141C1C C8D0D0
width 0 0.7 10 0.75 28 0.5
back 0 0.3 0.8 -0.2 2 -0.8 5 -1.7 9 -2.3 14 -2.5 19 -2.3 23 -1.8 27 -1.2 29 -1.0
belly 0 0.5 1 0.9 4 1.6 9 2.2 14 2.4 19 2.1 24 1.5 29 1.0
fin f along back 11.4 0 12 2.6 ^ 14.2 0.6 ^ 14.8 0
fin f along back 20.6 0 21.2 1.8 ^ 23.4 0.6 ^ 24 0
fin f along belly 21 0 21.6 1.6 ^ 23.6 0.6 ^ 24.2 0
fin f pair along belly 12 0 13 1.4 ^ 14 0
fin f tail forked span 10.5 fork 2.4
pectoral f smooth 6.4 0.6 7.6 0.2 9.6 0.8 7.6 1.2
paint k line 0.35 0.4 0.5 4.4 0.6
paint m line 0.6 7 -2.6 7.6 -0.8
paint m line 0.6 9 -2.6 9.6 -0.8
paint m line 0.6 11 -2.6 11.6 -0.8
paint m line 0.6 13 -2.6 13.6 -0.8
paint m line 0.6 15 -2.6 15.6 -0.8
paint m line 0.6 17 -2.6 17.6 -0.8
paint m line 0.6 19 -2.6 19.6 -0.8
paint m line 0.6 21 -2.6 21.6 -0.8
paint m line 0.6 23 -2.2 23.6 -0.6
paint k circle 17 1.5 0.45
paint k circle 20 0.5 0.45
paint k circle 22 1.5 0.45
paint k circle 25 0.5 0.45
paint k circle 27 -0.5 0.4
paint g over circle 33 -4.8 0.9
paint g over circle 33 4.8 0.9
eye 4 -0.6
