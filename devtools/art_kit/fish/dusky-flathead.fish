# Dusky flathead (Platycephalus fuscus): a long, low fish with a broad flattened head and wide
# jutting jaw, the eyes set on top of the head, a small spiny first dorsal fin before a long low
# second dorsal, a matching long anal fin, big fan pectorals and a rounded tail with a black
# blotch low on it; sandy brown mottled with dark above and pale below.
name dusky flathead
date 2026-12-13
palette 1A140E 5A4A36 7A6850 B8A888 ECE2CC 8A7658 2E241A D8B040 1A1410 C8B898
width 0 2.0 6 1.6 14 1.0 28 0.7
thick 4.5
bands 0.3 0.5 0.75
back 0 0.5 1 -0.3 3 -1.1 5 -1.9 6.2 -2.5 7.4 -2.3 10 -2.6 15 -2.6 20 -2.2 25 -1.5 29 -1.2
belly 0 0.8 1 1.4 4 2.0 9 2.5 15 2.5 20 2.0 25 1.4 29 1.2
fin f along back 9 0 9.6 2.0 ^ 11.8 1.2 ^ 12.4 0
fin f along back 13.4 0 14.2 1.6 ^ 23.8 1.2 ^ 24.4 0
fin f along belly 13.8 0 14.6 1.4 ^ 24 1.0 ^ 24.6 0
fin f pair smooth 9.4 1.8 10.8 2.6 13 4.2 ^ 11.4 4.0 10 3.0
pectoral f smooth 7 0.4 9 -0.2 11 1.2 10.4 3.2 8.4 2.8
fin f tail rounded span 6
paint m smooth 7.6 -2.6 9.4 -2.8 9.6 -1.2 7.8 -1.0
paint m smooth 13 -2.6 15 -2.8 15.4 -1.0 13.4 -0.8
paint m smooth 18.4 -2.4 20.4 -2.4 20.6 -0.8 18.8 -0.6
paint m smooth 23.4 -2 25.2 -1.8 25.4 -0.6 23.6 -0.4
paint m smooth 2.6 -1.8 4.2 -1.8 4.2 -0.6 2.8 -0.4
paint k line 0.35 0.1 0.6 3.8 0.3
paint k over ellipse 32 1.6 1.4 1.1
eye 5.4 -1.6
