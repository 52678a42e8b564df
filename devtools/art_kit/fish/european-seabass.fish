# European seabass (Dicentrarchus labrax): a slim, silvery, perch-shaped fish with a straight
# back, a long head with a big mouth, a dark spot at the rear edge of the gill cover, two
# separate dorsal fins (the first spiny and tall), a long lateral line, a dark grey-blue back
# fading to silver and white, and a slightly forked tail.
name European seabass
date 2026-12-13
palette 10141A 4E5A68 8A96A2 C4CCD4 ECF0F2 6A7480 2A3038 1A1A1A 4A5460 C8D0D8
width 0 0.55 12 0.55 28 0.4
back 0 0.2 1 -1.1 3 -2.5 7 -3.8 12 -4.3 17 -4.0 22 -2.9 26 -1.8 28.5 -1.5
belly 0 0.7 ^ 1 1.7 4 3.0 9 3.8 14 3.8 19 3.1 24 2.0 28.5 1.5
fin f along back 8.2 0 9 3.4 ^ 10.4 2.6 12.4 1.0 ^ 13.2 0
fin f along back 14.4 0 15.2 2.6 ^ 18.6 1.4 ^ 19.4 0
fin f along belly 16 0 16.8 2.3 ^ 19.8 1.2 ^ 20.4 0
fin f pair along belly 9 0 10.4 2.0 ^ 11 0
fin f tail forked span 10.5 fork 2.2
pectoral f smooth 6.4 0.2 8.4 -0.2 10.6 0.8 8.4 1.4
paint k line 0.4 0.4 0.6 3 0.8 5.2 0.6
paint m ellipse 6 -1.5 0.6 0.6
paint k line 0.3 7 -1.8 12 -2.5 18 -1.8 24 -0.8 28 -0.4
eye 3 -1.2
