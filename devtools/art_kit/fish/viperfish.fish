# Sloane's viperfish (Chauliodus sloani): a slender deep-sea fish tapering from a big head to a
# small forked tail, dark with a blue-green sheen, its huge needle fangs jutting outside the
# closed mouth (the lower ones rise in front of the snout past the eye), a short dorsal fin just
# behind the head whose first ray is a long whip, an adipose fin, a small anal fin far back,
# and rows of glowing photophores along the belly.
name Sloane's viperfish
date 2026-12-13
palette 040808 1A2A2C 2A3C3E 3E5254 526A6C 1E2E30 6FE0D0 C8F0E8 E8F0E8 4A6060
width 0 0.6 8 0.5 28 0.3
back 0 -0.2 0.8 -1.4 2.5 -2.4 5 -2.8 9 -2.7 15 -2.3 21 -1.7 26 -1.1 29 -0.7
belly 0 0.3 ^ 1 1.5 3 2.6 6 2.8 11 2.6 17 2.2 22 1.6 26 1.1 29 0.7
fin f along back 6 0 6.6 2.0 ^ 8.2 0.8 ^ 8.6 0
fin f line 0.75:0.55 6.6 -3.2 8 -6.4 11 -8.6 16 -9.4
fin m circle 16.4 -9.4 0.6
fin f along back 25 0 25.8 0.9 ^ 26.6 0
fin f along belly 23.5 0 24.5 1.6 ^ 26.8 0.6 ^ 27.2 0
fin f pair along belly 14 0 15.5 1.4 ^ 16 0
fin f tail forked span 7 fork 2.6
fin k line 0.6:0.3 0.2 0.3 -0.8 -0.6 -1.2 -2.6
fin k line 0.5:0.25 1.0 0.0 -0.1 -1.0 -0.2 -2.4
fin k line 0.5:0.25 -0.1 -0.3 -0.6 0.9 -0.5 2.2
pectoral f smooth 5 0.8 6.6 0.4 8.6 1.2 6.6 1.8
paint f line 0.4 0 0.2 2.2 0.6 4 0.2
eye 2.5 -1.0
decal m 5 2.5
decal m 7 2.5
decal m 9 2.0
decal m 11 2.0
decal m 13 2.0
decal m 15 1.5
decal m 17 1.5
decal m 19 1.5
decal m 21 1.0
decal m 23 1.0
decal m 8 0.5
decal m 12 0.5
decal m 16 0.5
