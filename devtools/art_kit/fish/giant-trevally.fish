# Giant trevally (Caranx ignobilis): a big, deep, flat jack with a steep blunt head, a low spiny
# first dorsal fin, second dorsal and anal fins with tall sickle-shaped front lobes, long sickle
# pectorals, a row of bony scutes along the straight rear lateral line and a deeply forked tail;
# silvery grey, darker above, with dark fins.
name giant trevally
date 2026-12-13
palette 101418 4E5868 7E8898 B0B8C4 DCE0E6 3E4650 2A3038 101010 282E36 A8B0BC
width 0 0.5 12 0.45 28 0.3
back 0 0.6 0.6 -0.6 1.6 -2.6 3 -4.6 5 -6.0 8 -6.8 12 -6.8 16 -6.0 20 -4.4 24 -2.4 27 -1.0 29 -0.6
belly 0 1.0 1 2.0 3.5 3.6 8 5.4 12 5.8 16 5.2 20 3.8 24 2.0 27 0.9 29 0.6
fin f along back 8.6 0 9.2 1.6 ^ 11.6 0.8 ^ 12.2 0
fin f along back 12.8 0 13.6 4.8 ^ 15.8 1.4 24 0.6 ^ 26.6 0
fin f along belly 16 0 17 4.2 ^ 19.2 1.2 24.6 0.6 ^ 26.4 0
fin f pair along belly 8.6 0 9.8 1.8 ^ 10.8 0
fin f tail forked span 15 fork 3.4
pectoral f smooth 6.8 0.8 9 -0.4 17 -0.8 ^ 10 1.2
paint k line 0.7 20.6 -0.4 24 -0.1 29.4 0
paint g circle 3.2 -1.6 0.75
paint k line 0.4 0.3 1.0 3.4 1.8
eye 3.2 -1.6
