# Sea mullet (Mugil cephalus): a thick, round-bodied fish with a broad, flat-topped blunt head, a
# small mouth, two small dorsal fins far apart, the first of four spines, a pectoral fin set
# high with a dark spot at its base, and a forked tail; olive-grey above, silver sides with faint
# dark stripes along them, white below.
name sea mullet
date 2026-12-13
palette 14181C 4E5E6A 7A8894 B8C2CA E6EAEE 6A7680 4A5862 2A2A20 1A2230 C8D0D8
width 0 1.0 10 0.9 28 0.5
back 0 0.3 0.6 -0.6 2 -1.6 5 -2.6 10 -3.2 15 -3.2 20 -2.6 25 -1.6 28.5 -1.2
belly 0 0.6 0.8 1.2 3 2.0 8 2.8 14 3.0 19 2.6 24 1.7 28.5 1.2
fin f along back 12 0 12.6 2.2 ^ 14.2 0.6 ^ 14.8 0
fin f along back 19.4 0 20 1.6 ^ 21.8 0.6 ^ 22.4 0
fin f along belly 19 0 19.6 1.6 ^ 21.6 0.6 ^ 22.2 0
fin f pair along belly 11 0 12 1.4 ^ 13 0
fin f tail forked span 9.5 fork 2.2
pectoral f smooth 6.4 -1.2 7.6 -1.6 9.8 -1.0 7.8 -0.6
paint m line 0.45 4 -1.5 14 -1.7 24 -1.3 29 -0.9
paint m line 0.45 5 0.5 15 0.5 24 0.4 29 0.3
paint k circle 6.6 -1.2 0.45
paint k line 0.35 0.2 0.5 1.2 0.7
eye 2.4 -0.6
