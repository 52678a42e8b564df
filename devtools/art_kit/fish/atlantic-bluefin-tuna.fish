# Atlantic bluefin tuna (Thunnus thynnus): the biggest tuna, a massive deep torpedo with a pointed
# head, short pectoral fins, a first dorsal fin that folds into a groove and a taller second
# dorsal and anal fin, yellow finlets edged in black, strong keels on the tail stalk and a big
# lunate tail; deep blue-black above, silver-white below with pale dotted lines.
name Atlantic bluefin tuna
date 2026-12-13
palette 060608 1A2448 2C4478 B0B8CC DCE2EA 1E2A50 C8D0DC FEF3C0 B0B8CC F8D040
width 0 0.8 8 0.8 20 0.7 27 0.5
thick 4.4
back 0 0.3 1 -1.2 3 -2.9 6 -4.6 10 -5.9 14 -6.2 18 -5.4 22 -3.4 25.5 -1.4 27.5 -0.7
belly 0 0.7 1 1.6 4 3.4 8 5.0 12 5.5 16 5.0 20 3.4 24 1.5 27.5 0.7
fin f along back 8.5 0 9.5 2.4 ^ 12 1.4 14.5 0.5 ^ 15.5 0
fin f along back 16 0 17 3.2 ^ 18.8 0.6 ^ 19.2 0
fin f along belly 16.8 0 17.8 3.0 ^ 19.6 0.5 ^ 20 0
fin f pair along belly 8.6 0 9.6 1.6 ^ 10.2 0
finlets g back 20 26.5 8 1.0
finlets g belly 20.5 26.5 7 1.0
fin f tail lunate span 16 fork 2.6
pectoral f smooth 7 0 ^ 10 -1.2 13.6 -1.6 ^ 11 0.2 8 1.0 ^
paint g ellipse 27 0 1.3 0.4
paint m line 0.4 8 2.5 20 2
paint m line 0.4 9 3.5 19 3
eye 3.4 -1.0
