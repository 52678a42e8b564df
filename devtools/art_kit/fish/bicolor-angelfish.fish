# Bicolor angelfish (Centropyge bicolor): a small oval pygmy angelfish, bright yellow in front and
# deep blue behind, the line between them slanting back from the front of the dorsal fin, with a
# blue saddle over the eye and a yellow rounded tail.
name bicolor angelfish
date 2026-12-13
palette 0A0A1A 1E2A70 243280 F4C818 F8D830 1A2468 F8D020 101010 2A4AC0 FFE060
width 0 0.5 12 0.45 27 0.35
back 0 0.3 1 -0.8 3 -2.8 6 -5.0 10 -6.4 15 -6.4 20 -5.0 24 -3.0 27 -2.0
belly 0 0.7 1.2 1.8 4 3.8 8 5.6 13 6.2 18 5.4 22.5 3.6 27 2.0
fin f along back 8 0 9 2.8 18 3.6 23 3.0 ^ 26 0
fin f along belly 13 0 14 3.0 20 3.2 ^ 25.5 0
fin m pair along belly 8 0 10 3.0 ^ 11 0
fin g tail rounded span 9
paint u behind 11 -10 12 0 14.5 10
paint m over ahead 11 -10 12 0 14.5 10
paint b ellipse 5.6 -5.2 1.1 2.4
pectoral g smooth 6.8 1 9 0.4 10.4 1.4 8.8 2.4
eye 4.4 -2.2
