# Boeseman's rainbowfish (Melanotaenia boesemani), a male: a deep, compressed, high-backed fish
# with a small pointed head, blue-violet on the head and front half and orange-yellow on the rear
# half, a few dark bars where the colours meet, two dorsal fins (a small first, a long second),
# a long anal fin, red-orange fins edged darker, and a slightly forked tail.
name Boeseman's rainbowfish
date 2026-12-13
palette 0A0A1A 2E3A8A 4656AA 6A78C0 A8B0D4 E8602A 22286A 101010 8A2A10 F6AA2E
width 0 0.45 12 0.4 28 0.3
back 0 0.2 1 -1.0 3 -2.8 6 -5.0 10 -6.6 14 -6.8 18 -5.8 22 -3.8 26 -2.2 28 -1.9
belly 0 0.6 1 1.6 4 3.4 9 5.0 14 5.2 19 4.2 23 2.8 28 1.9
fin f along back 10.5 0 11.2 2.2 ^ 12.6 1.0 ^ 13 0
fin f rim along back 14 0 15 2.6 22 2.4 ^ 25.6 0
fin f rim along belly 10 0 11 2.4 20 2.4 ^ 24.6 0
fin f pair along belly 8 0 9.4 2.0 ^ 10 0
fin f tail forked span 10 fork 2
pectoral v smooth 5 0.8 6.8 0.4 8.6 1.2 6.8 1.8
paint g behind 17 -9 14.5 -2 13 9
paint m poly 13.4 -8 14.4 -8 12.6 8 11.6 8
paint m poly 15.6 -8 16.6 -8 14.8 8 13.8 8
eye 3 -0.8
