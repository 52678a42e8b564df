# Threadfin butterflyfish (Chaetodon auriga): a deep, flat, disc-shaped butterflyfish with a short
# pointed snout, a long dorsal fin whose soft rear trails a thread and carries a black eyespot, a
# rounded anal fin and a square tail; white, with thin dark lines meeting at right angles in
# forward-pointing chevrons, a yellow rear body, dorsal, anal and tail, and a black bar through
# the eye.
name threadfin butterflyfish
date 2026-12-13
palette 2A2418 F0E8D8 F4EEE2 F8F2EA FAF8F2 F4C830 3A3A3A F8F2EA 1A1A1A FFE070
width 0 0.4 12 0.35 28 0.3
back 0 0 1.2 -0.9 2.6 -2.4 4.4 -5.0 7 -7.4 11 -8.6 15 -8.4 19 -6.8 23 -4.2 25.5 -2.6 27 -2.0
belly 0 0.4 1.2 1.2 3 3.2 6 6.0 10 7.6 15 7.6 19 6.0 23 3.6 25.5 2.4 27 2.0
fin b along back 6.4 0 7.2 2.2 13 3.0 19 4.0 ^ 25.2 4.2 ^ 26.8 0
fin b along belly 14 0 15 2.4 20 3.6 ^ 24.4 2.6 ^ 26.2 0
fin f pair along belly 9 0 10.4 2.6 ^ 11.4 0
fin f line 0.6:0.3 24.6 -7.6 28 -6.8 31.6 -5.0
fin f tail truncate span 8 length 5.8
paint m line 0.7 7 0.5 12 -7
paint m line 0.7 10 0.5 15 -7
paint m line 0.7 13 0.5 17.6 -6.4
paint m line 0.7 16 0.5 19.6 -4.6
paint m line 0.7 7 0.5 12 7
paint m line 0.7 10 0.5 15 7
paint m line 0.7 13 0.5 17.6 6.4
paint m line 0.7 16 0.5 19.6 4.6
paint f over behind 15.5 -14 19 -5 20 1 18.5 6 15.5 14
paint k over circle 23.4 -6.6 0.85
paint k over line 0.5 31.8 -4.2 32.2 0 31.8 4.2
paint k line 1.6 4.6 -7.4 4.6 -1.8 4.0 3.4
eye 4.6 -1.9
