# Mandarinfish (Synchiropus splendidus): a small dragonet with a broad head, big bulging eyes set
# high, a tall spiky first dorsal fin, long second dorsal and anal fins and a rounded tail; vivid
# blue all over with wavy orange stripes and orange-edged fins.
name mandarinfish
date 2026-12-13
palette 0A0A2A 1E60C8 2A78D8 3A8AE0 4A98E0 3A5AD0 F08A2A 1A1A1A F0A040 4AB0F0
width 0 0.8 10 0.7 27 0.4
back 0 0.6 1 -0.8 3 -2.6 5.5 -3.5 8 -3.6 12 -3.8 17 -3.4 22 -2.4 27 -1.6
belly 0 0.8 1.2 1.8 4 3.2 9 3.8 15 3.6 20 2.8 24 2.1 27 1.6
fin f rim along back 10 0 11 4.6 ^ 13 2.5 ^ 13.8 0
fin f rim along back 14.5 0 15.5 3.0 ^ 25 2.2 ^ 26.5 0
fin f rim along belly 14 0 15 2.4 ^ 25 2.0 ^ 26.5 0
fin f pair along belly 5 0 7 3.0 ^ 9 2.0 ^ 10 0
fin f rim tail rounded span 8
pectoral f smooth 7 0.5 9 -0.5 11 1 9 2.2
paint m line 0.7 6 -2.2 9 -1.6 12 -2.6 15 -1.8 18 -2.4 21 -1.6 24 -1.8
paint m line 0.7 6 0 9 0.6 12 -0.2 15 0.6 18 -0.2 21 0.4 25 0
paint m line 0.7 7 2.2 10 2.8 13 2.0 16 2.6 19 1.8 22 1.8
paint m line 0.6 1 0.4 2.4 -1.4
paint m circle 4.2 -2.2 1.1
eye 4.2 -2.2
