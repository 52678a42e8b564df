# Atlantic bonito (Sarda sarda): a slim, tuna-like fish with a pointed head and a big mouth, a long
# low spiny first dorsal fin, a small second dorsal and anal fin, rows of finlets, a keeled tail
# stalk and a lunate tail; steel-blue above with dark stripes slanting down and forward over the
# back, silver below.
name Atlantic bonito
date 2026-12-13
palette 080C18 2A3C68 4A5E8A C4CCD8 EEF0F4 3A4A70 141C34 101010 2A3450 C8D0E0
width 0 0.7 8 0.7 20 0.6 27 0.45
back 0 0.2 1 -0.9 3 -2.0 6 -3.1 10 -3.8 14 -4.0 18 -3.5 22 -2.3 25.5 -1.1 27.5 -0.6
belly 0 0.6 1 1.3 4 2.5 8 3.3 12 3.5 16 3.1 20 2.2 24 1.1 27.5 0.6
fin f along back 8 0 9 2.3 ^ 12 1.5 15.5 0.8 ^ 16.5 0
fin f along back 17.2 0 18 1.8 ^ 19.6 0.4 ^ 20 0
fin f along belly 18 0 18.8 1.6 ^ 20.2 0.4 ^ 20.6 0
fin f pair along belly 8.4 0 9.4 1.2 ^ 10 0
finlets f back 20.6 26.5 7 0.8
finlets f belly 21 26.5 6 0.8
fin f tail lunate span 12 fork 2.4
pectoral f smooth 6 0.4 ^ 8.6 -0.4 10.6 -0.4 ^ 8.6 0.8 ^
paint g ellipse 27 0 1.1 0.3
paint m line 0.55 6.5 -3.4 5 -1.0
paint m line 0.55 9.5 -4.0 7.6 -0.9
paint m line 0.55 12.5 -4.2 10.3 -0.7
paint m line 0.55 15.5 -4.1 13.2 -0.6
paint m line 0.55 18.5 -3.8 16.2 -0.5
paint m line 0.55 21.5 -3.0 19.2 -0.4
paint m line 0.55 24.2 -1.8 22.2 -0.3
eye 3 -0.8
