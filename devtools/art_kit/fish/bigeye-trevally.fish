# Bigeye trevally (Caranx sexfasciatus): a deep-chested jack with a blunt rounded head and a very
# large eye, a small spiny first dorsal fin, a sickle-lobed second dorsal fin with a white tip and
# a matching anal fin, long curved pectoral fins, a row of dark scutes along the rear lateral
# line and a deeply forked tail; blue-grey above, silver below, a small black spot on the top of
# the gill cover.
name bigeye trevally
date 2026-12-13
palette 0C1018 3A4A5E 6A7A8E B8C0CC E6EAEE 4A5868 141820 101010 F4F6F8 C8D0DC
width 0 0.55 12 0.5 27 0.35
back 0 0.3 1 -1.6 3 -3.4 6 -5.0 10 -5.8 15 -5.6 20 -4.2 24 -2.2 26.5 -1.0 28 -0.8
belly 0 0.9 1 1.9 4 3.5 8 4.5 13 4.7 18 3.9 22 2.4 26.5 1.0 28 0.8
fin f along back 9 0 9.8 2.0 ^ 12 1.2 ^ 12.6 0
fin f along back 13 0 14 4.2 ^ 16 2.0 21 1.0 ^ 25 0
fin f along belly 16 0 17 3.4 ^ 19 1.6 23 0.8 ^ 25 0
fin f pair along belly 8.5 0 9.6 1.8 ^ 10.6 0
fin f tail forked span 13 fork 3.4
pectoral f smooth 7.6 0.6 ^ 11 -0.6 16.6 -1.2 ^ 11.6 0.8 8.6 1.4 ^
paint k over ellipse 14.4 -9.4 0.8 1.0 20
paint m line 0.6 19 0.5 23.5 0.5 27.5 0.5
paint m circle 7 -3 0.55
paint l circle 3.4 -1.8 1.3
eye 3.4 -1.8
