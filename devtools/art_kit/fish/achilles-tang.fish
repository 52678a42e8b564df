# Achilles tang (Acanthurus achilles): an oval black surgeonfish with a bright orange teardrop
# around the scalpel spine on its tail stalk, a white crescent on the gill cover, black dorsal
# and anal fins, and a lunate tail banded with orange.
name Achilles tang
date 2026-12-13
palette 060606 1A1A20 222228 2A2A30 32323A 1E1E24 F86A18 101010 F07A20 F0F0F0
width 0 0.45 12 0.4 28 0.3
back 0 0.3 1 -0.8 3 -2.8 6 -5.4 10 -7.2 15 -7.4 20 -6.0 24 -3.6 27.5 -1.7 28.5 -1.5
belly 0 0.6 1.2 1.5 4 3.6 8 6.0 13 6.8 18 6.2 22.5 4.4 26.5 2.2 28.5 1.5
fin f along back 6 0 7 2.5 14 3.0 22 3.2 ^ 27 0
fin f along belly 12 0 13 2.8 21 3.0 ^ 26.5 0
fin f pair along belly 8.5 0 10 2.4 ^ 11 0
fin f tail lunate span 13 length 5.4
paint m over line 1.2 31.4 -5.2 30.8 -2 30.6 0 30.8 2 31.4 5.2
paint m smooth 20.5 -0.6 ^ 24 -2.4 27 -1.2 27.6 0.2 26.6 1.6 23.6 1.4
paint g line 0.7 7.2 -2.6 7.9 0 7.2 2.4
eye 4.4 -2.4
