# Raccoon butterflyfish (Chaetodon lunula): a deep oval butterflyfish with a short pointed snout,
# long rounded dorsal and anal fins and a truncate tail; golden yellow, a black mask over the eye
# followed by a white band, a black band slanting back from the front of the dorsal fin, thin
# red-orange lines slanting up the flank, a black spot on the tail stalk, and fins edged black and
# white.
name raccoon butterflyfish
date 2026-12-13
palette 1A1404 F0B828 F4C232 F6CC40 F8D860 F4B420 141414 101010 F8F8F4 E07820
width 0 0.35 10 0.3 27 0.22
back 0 0 2 -0.8 3.5 -2.2 6 -5.0 9 -7.2 13 -8.3 17 -8.3 21 -7.0 24.5 -4.5 27 -2.6 28.5 -2.2
belly 0 0.5 2 1.4 4 3.2 7 5.6 11 7.4 15 7.9 20 6.6 24 4.0 28.5 2.2
fin f rim along back 9.5 0 10.5 2.4 18 3.0 22 4.0 25 3.8 ^ 27.5 0
fin f rim along belly 15 0 16 2.2 20 3.4 23.5 3.6 ^ 27 0
fin f pair along belly 10 0 11.5 2.4 ^ 12.4 0
fin f rim tail truncate span 9
paint g line 0.7 12 5 17 -3
paint g line 0.7 15 6 20 -2
paint g line 0.7 18 5.6 23 -1
paint g line 0.7 21 4.4 25 -0.8
paint m line 3.4:2.8 6.4 -8.2 5.4 -4 5.2 0 5.6 4.6
paint k line 1.6 9.6 -8.6 8.8 -4 8.6 0 8.6 5
paint m line 2.4:1.4 12 -9.4 13.4 -5.4 16 -2.4
paint m over line 0.7 32.6 -4.6 32.6 4.6
paint m over line 0.6 22 -9.2 25.6 -7.8 27.6 -3
paint m over line 0.6 21 7.6 24 7.4 27 3
paint m circle 26.5 -1.5 1.0
pectoral f smooth 10.2 1 12.4 0.4 13.8 1.4 12 2.2
eye 5.4 -2.6
