# Great white shark (Carcharodon carcharias): a stout torpedo with a conical snout, a black eye,
# five gill slits, a big triangular first dorsal fin, long sickle pectorals with dark tips, tiny
# second dorsal and anal fins, a keeled tail stalk and a near-crescent tail; slate grey above and
# white below, split by a sharp, ragged line along the side.
name great white shark
date 2026-12-13
palette 10141A 5E6A78 6A7684 7A8694 F2F4F6 5A6674 2A323C 0A0A0A 2A323C C8D0D8
width 0 0.85 10 0.8 28 0.55
thick 4.5
back 0 0.2 0.6 -1.0 2 -2.0 5 -3.2 9 -4.2 13 -4.4 17 -4.0 21 -3.0 25 -1.6 28.5 -0.8
belly 0 0.4 1 1.2 3 2.0 7 3.2 12 3.8 16 3.6 20 2.6 24 1.4 28.5 0.8
fin f along back 10.2 0 11.4 3.8 12.4 5.6 ^ 14 1.8 ^ 15 0
fin f along back 23.4 0 24 0.9 ^ 24.8 0
fin f along belly 23.6 0 24.2 0.8 ^ 25 0
fin f along belly 18 0 19 1.6 ^ 20 0
fin f pair smooth 8 2.4 10 2.6 14.8 8.4 ^ 11.6 5.8 8.6 3.8
fin f tail lunate span 14 lower 0.85 drop -0.4
paint v below 0 0.6 3 1.4 6 0.6 8 1.2 11 0.6 14 1.0 17 0.2 21 0.4 25 -0.2 29 0
paint k over circle 14.4 8 0.9
paint k line 0.35 6.4 -1.4 6.2 1.2
paint k line 0.35 7.2 -1.6 7.0 1.4
paint k line 0.35 8.0 -1.8 7.8 1.6
paint k line 0.4 1.4 1.4 4 1.8
paint g ellipse 28 0 1.4 0.6
eye 3.4 -0.9
