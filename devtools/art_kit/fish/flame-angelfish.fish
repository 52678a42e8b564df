# Flame angelfish (Centropyge loricula): a small oval pygmy angelfish with a short snout, long
# dorsal and anal fins and a rounded tail; flame red-orange all over, a few thin black bars on
# the middle of the flank, and the rear of the dorsal and anal fins black striped and edged with
# bright blue.
name flame angelfish
date 2026-12-13
palette 1A0604 E83A14 F0481A F45A20 F07020 E03410 141418 101010 2A50E0 F8A040
width 0 0.5 12 0.45 27 0.35
back 0 0.3 1 -0.8 3 -2.8 6 -5.0 10 -6.4 15 -6.4 20 -5.0 24 -3.0 27 -2.0
belly 0 0.7 1.2 1.8 4 3.8 8 5.6 13 6.2 18 5.4 22.5 3.6 27 2.0
fin f along back 7 0 8 2.8 18 3.6 23 3.2 ^ 26 0
fin m rim along back 18 0 18.5 3.6 23 3.2 ^ 26 0
fin f along belly 13 0 14 3.0 20 3.4 ^ 25.5 0
fin m rim along belly 17.5 0 18 3.4 20 3.4 ^ 25.5 0
fin f pair along belly 8 0 10 3.0 ^ 11 0
fin g tail rounded span 9
paint m line 0.6 11 -4.4 11 2.6
paint m line 0.6 14 -4.8 14 3
paint m line 0.6 17 -4.4 17 2.6
paint m line 0.5 20 -3.4 20 1.6
paint k over line 0.4 20 -8.6 24 -6.4
paint k over line 0.4 20 8.8 24 6.8
pectoral g smooth 6.8 1 9 0.4 10.4 1.4 8.8 2.4
eye 4.4 -2.2
