# Hatchetfish (a marine hatchetfish, Argyropelecus): a tiny, blade-thin, mirror-silver deep-sea
# fish shaped like a hatchet: a tall deep trunk with a straight back and a keeled belly, abruptly
# narrowing into a short thin tail stalk; a near-vertical mouth, huge dark upward-looking eyes, a
# bony blade in front of the small dorsal fin, a small adipose fin, a small forked tail, and rows
# of glowing photophores along the edge of the belly.
name hatchetfish
date 2026-12-13
palette 0A1018 5A6A80 9AAABC C8D4E0 E4ECF2 A0B0C0 7FD4FF 101010 141820 D8E4EE
width 0 0.35 14 0.3 26 0.25
back 0 -3.4 1 -4.4 3 -5.2 6 -5.8 10 -6.1 14 -6.0 17 -5.4 19.5 -3.4 22 -1.6 26.5 -1.1
belly 0 -2.0 ^ 0.6 1.2 3 3.6 6 6.6 9.5 9.8 ^ 15.5 9.8 ^ 17.2 6.6 18.6 4.0 19.6 2.4 ^ 22 1.5 26.5 1.1
fin g poly 11.6 -5.9 14.4 -8.4 15 -5.9
fin f along back 15 0 15.6 2.4 ^ 17.6 1.0 ^ 18 0
fin f along back 23 0 23.6 1.0 ^ 24.4 0
fin f along belly 19.8 0 20.4 1.8 ^ 23.2 0.8 ^ 23.8 0
fin f tail forked span 7 fork 2.2
pectoral f smooth 7.4 0.6 9.6 0.2 11 1.4 9.2 2.2
paint k line 0.4 0.2 -3.0 1.2 -0.4
paint k circle 3.2 -3.0 1.5
eye 3.2 -3.0
decal m 1.5 1.0
decal m 3 2.5
decal m 5 4.5
decal m 7 6.5
decal m 9.5 8.5
decal m 12 9.0
decal m 14.5 9.0
decal m 16.5 7.0
decal m 17.8 5.0
decal m 19 2.5
decal m 11 7.0
decal m 20.5 1.0
decal m 22.5 0.5
decal m 24.5 0.5
