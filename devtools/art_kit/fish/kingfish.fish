# Yellowtail kingfish (Seriola lalandi): a long, powerful jack with a pointed snout, a tiny low
# first dorsal fin, a long second dorsal and a shorter anal fin each with a raised front lobe, a
# deeply forked yellow tail; blue-green above, silver-white below, a yellow-bronze stripe from
# the snout through the eye to the tail, and yellowish fins.
name yellowtail kingfish
date 2026-12-13
palette 0C1A20 2E5C74 4A7C90 C8D2D8 EEF0F0 E0B830 F0D050 202020 5A7A88 F4DC70
width 0 0.65 12 0.7 26 0.45
back 0 0.2 1 -1.0 3 -2.2 7 -3.4 12 -3.9 17 -3.6 22 -2.5 26 -1.3 29 -0.7
belly 0 0.5 1 1.3 3 2.3 8 3.3 13 3.6 18 3.2 22 2.3 26 1.2 29 0.7
fin k along back 9 0 9.6 0.9 11.8 0.7 ^ 12.4 0
fin k along back 13 0 14 2.8 ^ 16.4 1.2 24 0.8 ^ 25.6 0
fin f along belly 18 0 18.8 2.4 ^ 21 0.9 24.6 0.6 ^ 25.8 0
fin f pair along belly 8.5 0 9.8 1.6 ^ 11 0
fin f tail forked span 12.5 fork 3
pectoral k smooth 5.6 0.6 7.2 0 10 0.4 7.4 1.2
paint g ellipse 28 0 1.4 0.5
paint m line 0.9:0.7 0.4 -0.3 4 -0.6 10 -0.8 18 -0.6 24 -0.3 29.5 0
eye 2.8 -1.0
