# Orchid dottyback (Pseudochromis fridmani): a small slim dottyback with a pointed snout, long
# low dorsal and anal fins and a rounded, slightly pointed tail; vivid orchid magenta all over,
# with a dark violet line from the snout through the eye and darker fin bases.
name orchid dottyback
date 2026-12-13
palette 140818 9A2ACA A634D0 B040D8 BA50DC 8A22B8 6A18A0 101010 4A0C80 D890F0
width 0 0.55 12 0.55 27 0.35
back 0 0 1 -1.3 3 -2.5 7 -3.3 12 -3.5 18 -3.3 23 -2.6 27.5 -1.8
belly 0 0.4 1 1.4 4 2.8 9 3.4 15 3.3 20 2.8 27.5 1.8
fin f along back 7 0 8 2.2 24 2.5 ^ 26.6 0
fin f along belly 15 0 16 2.2 24 2.3 ^ 26.4 0
fin f pair along belly 9 0 10.6 2.2 ^ 11.4 0
fin f tail rounded span 8
paint m line 0.5 8 -3.3 26 -2.2
paint k line 0.6 0.2 -0.4 2 -0.9 3.4 -1.1 5 -1.0
pectoral m smooth 6.6 0.6 8.6 0.2 9.8 1.2 8.4 2
eye 3.4 -1.0
