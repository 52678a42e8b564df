# Yellowfin bream (Acanthopagrus australis): a deep, compressed, oval sea bream with a steep
# rounded forehead, a small mouth, silvery olive-bronze with a darker back, a dark spot at the
# base of the pectoral, one long spiny dorsal fin, bright yellow pelvic and anal fins, and a
# forked grey-olive tail.
name yellowfin bream
date 2026-12-13
palette 14140C 6E6E50 9C9C80 C8CAB8 ECEEE6 E8C830 5A5A40 1A1A10 3A3A28 9A9A7A
width 0 0.5 12 0.45 28 0.35
back 0 0.4 0.7 -0.8 2.2 -2.8 4.5 -4.8 8 -6.3 12 -6.8 17 -6.1 21.5 -4.3 25.5 -2.5 28 -2.0
belly 0 0.9 1 1.9 4 3.8 9 5.2 14 5.3 19 4.2 24 2.8 28 2.0
fin g along back 7.5 0 8.6 3.4 ^ 11 3.2 16 2.4 ^ 17.5 2.2 23 1.8 ^ 25 0
fin f along belly 17 0 17.8 3.0 ^ 21.5 1.8 ^ 23 0
fin f pair along belly 9 0 10.4 2.8 ^ 11.2 0
fin g tail forked span 12 fork 3.6
pectoral g smooth 5.6 0.6 7.6 0.2 9.8 1.2 7.6 1.8
paint k circle 5.8 0.5 0.55
paint m line 0.3 0.1 0.8 1.4 0.9
eye 3 -1.2
