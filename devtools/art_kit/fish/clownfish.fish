# Orange clownfish (Amphiprion percula): a small, stocky oval anemonefish with a rounded snout, a
# notched dorsal fin, rounded anal, pectoral and tail fins all edged in black; bright orange
# with three white bands edged thickly in black: behind the eye, across the middle with a bulge
# forward, and on the tail stalk.
name orange clownfish
date 2026-12-13
palette 1A0A04 F06A12 F77A1E F98A30 FA9A40 F07018 FAFAF6 101010 141414 FFB060
width 0 0.55 14 0.5 28 0.35
back 0 0.6 1 -1.0 3 -3.2 6 -4.8 10 -5.6 14 -5.6 18 -4.8 22 -3.4 25 -2.6 27 -2.4
belly 0 1.0 1 2.2 4 4.0 8 5.0 13 5.0 18 4.2 22 3.0 25 2.6 27 2.4
fin f rim along back 6 0 7 2.4 11 2.4 ^ 13 1.4 ^ 15 3.0 20 3.2 ^ 23.4 1.0 ^ 24.6 0
fin f rim along belly 16 0 17 2.8 20.6 2.6 ^ 23.6 0.6 ^ 24 0
fin f rim pair along belly 8 0 9.4 2.6 ^ 10.6 0
fin f rim tail rounded span 8.5
pectoral f smooth 6.8 1 8.8 0.2 11 1.2 9 2.4
paint k line 3.2 5.6 -7 4.8 -1 5.6 6
paint m line 1.8 5.6 -7 4.8 -1 5.6 6
paint k line 3.4 13.4 -7 12.4 -2 12 0 12.4 2 13.4 7
paint m line 2.0 13.4 -7 12.4 -2 12 0 12.4 2 13.4 7
paint k line 2.6 25 -4 25 4
paint m line 1.4 25 -4 25 4
eye 3.4 -1.6
