# Palette surgeonfish (Paracanthurus hepatus): an oval, flat surgeonfish with a small pointed
# snout and a high eye; royal blue, with the black "palette" mark running from the eye along the
# upper side to the tail and looping round a blue oval behind the pectoral, black-edged blue
# dorsal and anal fins, a yellow pectoral and a yellow tail with black upper and lower edges.
name palette surgeonfish
date 2026-12-13
palette 0A0E2A 1F4FC8 2A60D8 3A70E0 5A8CE8 2A4CB8 F8D030 101010 0A0A18 FFE060
width 0 0.45 12 0.4 28 0.3
back 0 0.1 1 -1.4 3 -3.4 6 -5.4 10 -6.5 14 -6.7 18 -5.9 22 -4.1 25 -2.4 27.5 -1.6
belly 0 0.7 1.5 2.0 4 3.9 8 5.6 13 6.2 18 5.4 22 3.7 25.5 2.1 27.5 1.6
fin f rim along back 6 0 7 2.4 16 2.8 22 2.6 ^ 25.6 0
fin f rim along belly 13 0 14 2.4 21 2.6 ^ 25 0
fin f pair along belly 8.5 0 9.6 2.0 ^ 10.6 0
fin m tail emarginate span 11 length 5.6 fork 1.2
pectoral m smooth 7 0.6 9 0.2 11.4 1.0 9.2 1.8
paint k smooth 4.6 -2.4 8 -5.2 13 -6.2 18.5 -5.2 23 -2.8 27.6 -1.0 27.6 1.0 23 0.8 19 1.8 15 3.0 11 2.6 8.2 0.8 6 -1.4
paint u ellipse 14 0.2 3.6 1.5 -8
paint k over line 0.8 27.6 -1.2 30.4 -3.8 33.4 -5.4
paint k over line 0.8 27.6 1.2 30.4 3.8 33.4 5.4
eye 4.4 -1.8
