# Guppy (Poecilia reticulata), a male: a small slim livebearer, olive-grey with splashes of
# orange, black and iridescent blue on the rear body, a big eye, a long flag of a dorsal fin, the
# anal fin turned into a thin rod (gonopodium), and a huge broad fan of a tail, as long as half
# the body, bright orange with a black spot and a blue patch.
name guppy
date 2026-12-13
palette 0E0E14 7A8078 9AA098 BCC0B8 DADCD4 F07A2A 2A70E8 101010 141414 F8B040
width 0 0.55 10 0.55 20 0.35
back 0 0.3 0.8 -0.9 2.5 -2.1 6 -3.0 10 -3.2 14 -2.9 18 -2.2 20.5 -1.9
belly 0 0.7 1 1.6 3.5 2.7 7 3.3 10 3.4 13 2.9 16 2.1 20.5 1.9
fin f along back 11 0 12 2.2 16 3.4 ^ 17.6 1.6 ^ 18.6 0
fin f line 0.5:0.3 13.4 3.2 15.2 4.4 16.6 4.8
fin f pair along belly 8.5 0 9.6 1.6 ^ 10.2 0
fin f tail truncate span 14 length 13
pectoral f smooth 4.4 0.4 6 0 7.6 0.8 6 1.4
paint f over ellipse 16 -0.5 1.3 1.1
paint m ellipse 13.5 1.0 1.2 0.8
paint k ellipse 18.5 0.5 0.9 0.9
paint k over circle 26.5 -1.0 1.05
paint m over circle 28.5 4.0 1.05
paint g over line 0.6 22 -3 28 -5.5 33.5 -6.8
eye 2.6 -0.8
