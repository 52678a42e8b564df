# Royal gramma (Gramma loreto): a small oblong basslet with a pointed head, a long dorsal fin
# with a black spot at its front, long pelvic fins and a slightly forked tail; vivid violet over
# the front half, blending into golden yellow over the rear half, with a dark line slanting
# through the eye.
name royal gramma
date 2026-12-13
palette 14081A 9A3AC8 A444CC AE4ED0 B858D4 F0C010 FFD028 101010 1A1A1A 9A3AC8
width 0 0.55 12 0.5 27 0.35
back 0 0.2 1 -1.2 3 -2.6 7 -3.8 12 -4.3 18 -4.0 23 -3.0 27.5 -2.0
belly 0 0.6 1 1.5 4 3.0 9 3.9 15 3.8 20 3.1 27.5 2.0
fin f along back 7 0 8 2.6 22 2.8 ^ 26 0
fin g along back 7 0 8 2.6 ^ 14 2.7 14 0
fin f along belly 16 0 17 2.6 23 2.6 ^ 26 0
fin g pair line 1.1:0.6 9 3.8 11 6.2 13 7.6
fin f tail emarginate span 9 fork 1.6
paint m behind 12 -6 13.4 -2 15 2 16.4 6
paint f behind 17 -6 18 6
paint k over circle 9.5 -6.2 1.1
paint k line 0.6 0.8 0.2 3.6 -1.4 6 -3.4
pectoral b smooth 6.6 0.6 8.6 0.2 9.8 1.2 8.4 2
eye 3.6 -1.4
