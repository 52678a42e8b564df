# Harlequin tuskfish (Choerodon fasciatus): a stout wrasse with a steep blunt head and blue
# tusk-like teeth, banded across with orange bars separated by narrow pale-blue bars, orange fins
# edged in blue, and a rounded-square tail.
name harlequin tuskfish
date 2026-12-13
palette 1A0A06 E8642A F0702E F07A36 E8D0B0 E86A30 2A70C8 1A1A10 4AA0E0 F8B070
width 0 0.5 14 0.45 28 0.35
back 0 0.2 0.8 -1.4 2.5 -3.6 5 -5.6 9 -6.8 14 -6.8 19 -5.6 24 -3.5 28 -2.3
belly 0 0.6 1 1.6 4 3.4 9 4.8 14 5.0 19 4.2 24 3.0 28 2.3
fin f rim along back 6.5 0 7.5 2.4 24 2.4 ^ 26.5 0
fin f rim along belly 16 0 17 2.5 24 2.2 ^ 26 0
fin f pair along belly 10 0 12 2.2 ^ 12.6 0
fin f rim tail truncate span 9.5
fin m poly 0.3 0 -0.9 0.4 0.6 0.9
fin m poly 0.4 0.9 -0.7 1.6 0.6 1.5
pectoral g smooth 6 0.8 8.2 0.4 9.8 1.4 8.2 2.2
paint k bar 4.4 5.2 3.6 4.4
paint k bar 8.4 9.3 7.6 8.5
paint k bar 12.6 13.5 12 12.9
paint k bar 17 17.9 16.6 17.5
paint k bar 21.4 22.3 21 21.9
paint k bar 25.6 26.4 25.4 26.2
eye 4 -2.4
