# Pilotfish (Naucrates ductor): a slim jack with a blunt rounded head, a few tiny spines for a first
# dorsal fin, long second dorsal and anal fins, a keel on the tail stalk and a forked tail;
# bluish silver crossed by six broad blue-black bars that run onto the dorsal and anal fins, and
# a dark tail with white tips on both lobes.
name pilotfish
date 2026-12-13
palette 0A0E18 6A7A9A 8A9AB4 B0BCD0 D8E0EA 5A6A88 1E2640 101010 2A3450 F0F2F8
width 0 0.6 12 0.55 27 0.4
back 0 0.3 1 -1.4 3 -2.8 6 -3.6 10 -4.0 15 -3.9 20 -3.2 24 -2.0 27.5 -1.0
belly 0 0.8 1 1.6 4 2.8 9 3.5 15 3.6 20 2.8 24 1.8 27.5 1.0
finlets f back 10 12.6 4 0.6
fin f along back 13 0 14 2.6 ^ 16 1.6 23 1.2 ^ 25.5 0
fin f along belly 15.5 0 16.5 2.4 ^ 18.5 1.4 23 1.0 ^ 25 0
fin f pair along belly 9 0 10.6 1.8 ^ 11.4 0
fin k tail forked span 11 fork 3.4
pectoral f smooth 6.6 0.6 8.6 0.2 10 1.2 8.4 2
paint g ellipse 27 0 1.2 0.35
paint m over bar 5 6.6 4.4 6
paint m over bar 9 11 8.4 10.4
paint m over bar 13.4 15.4 12.8 14.8
paint m over bar 17.6 19.6 17 19
paint m over bar 21.6 23.4 21 22.8
paint m bar 25.6 26.8 25.2 26.4
paint g over ellipse 33.4 -5.2 1.1 0.5 -30
paint g over ellipse 33.4 5.2 1.1 0.5 30
eye 2.6 -1.0
