# Whale shark (Rhincodon typus): a vast, heavy shark with a broad, flat, blunt head and a wide
# mouth right at its front, small eyes behind the mouth corners, long gill slits, ridges along
# the back, a first dorsal fin set far back, a small second dorsal, big sickle pectorals and a
# tall crescent tail whose upper lobe is the longer; dark grey-blue above, white below,
# checkered with white spots.
name whale shark
date 2026-12-13
palette 0A1018 3A4A5E 4A5C72 7A8A9C E0E6EC 3A4858 F0F4F8 101010 1E2630 8A98A8
width 0 1.1 8 0.9 28 0.6
thick 5
back 0 -1.5 ^ 0.8 -2.2 3 -3.0 7 -4.0 11 -4.7 15 -4.8 20 -3.9 25 -2.2 28 -1.3
belly 0 1.2 ^ 0.8 1.9 3 2.7 7 3.7 11 4.2 16 3.8 21 2.6 25 1.5 28 1.2
fin f along back 14 0 15.4 3.6 ^ 17.6 1.2 ^ 18.6 0
fin f along back 22.6 0 23.4 1.3 ^ 24.4 0
fin f along belly 22.4 0 23 1.0 ^ 24 0
fin f along belly 17 0 17.8 1.4 ^ 18.8 0
fin f pair smooth 7 3.0 9 3.2 13 7.4 ^ 10.4 6.0 7.6 4.2
fin f tail heterocercal span 15 lower 0.8
paint k line 0.5 -0.5 0.2 2.4 0.5
paint k line 0.35 5.6 -1.8 5.6 1.8
paint k line 0.35 6.4 -2.0 6.4 2.0
paint k line 0.35 7.2 -2.0 7.2 2.0
paint m circle 4 -2.5 0.4
paint m circle 9 -3.5 0.4
paint m circle 9 -1.5 0.4
paint m circle 11 -2.5 0.4
paint m circle 11 0.5 0.4
paint m circle 13 -3.5 0.4
paint m circle 13 -1.5 0.4
paint m circle 15 -2.5 0.4
paint m circle 15 0.5 0.4
paint m circle 17 -3.5 0.4
paint m circle 17 -1.5 0.4
paint m circle 19 -2.5 0.4
paint m circle 19 0.5 0.4
paint m circle 21 -1.5 0.4
paint m circle 23 -0.5 0.4
paint m circle 4 -1.5 0.3
eye 2.6 -0.6
