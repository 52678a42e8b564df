# Lanternfish (a myctophid): a small deep-sea fish with a blunt head, a very large eye, a wide
# mouth, a small adipose fin and a forked tail, dark above and silvery below, with rows of
# glowing photophores along its lower flank.
name lanternfish
date 2026-12-13
palette 0A1018 1C2A3C 3D5D78 8EA8BA B9C9D3 2C3C4C 7FD4FF 05070A 1A2432 D6E4EE
width 0 0.55 14 0.55 28 0.35
back 0 -0.4 1 -1.8 3 -3.0 7 -3.9 12 -3.9 18 -3.1 23 -2.0 27.5 -1.3
belly 0 0.3 1 1.7 4 3.4 9 4.0 14 3.8 19 2.9 24 1.8 27.5 1.3
fin f along back 11 0 12 3.2 ^ 15 1.8 ^ 15.6 0
fin f along back 22.5 0 23.3 1.0 ^ 24.2 0
fin f along belly 16 0 17 2.4 ^ 22 1.1 ^ 22.6 0
fin f pair along belly 10.5 0 12.5 1.6 ^ 13 0
fin f tail forked span 9 fork 3
paint k line 0.35 0.1 0.2 4.2 1.2
paint g circle 3 -0.8 1.6
paint k circle 3 -0.8 1.1
eye 3 -0.8
decal m 5 2.5
decal m 7 3.0
decal m 9 3.5
decal m 11 3.0
decal m 13 3.0
decal m 15 2.5
decal m 17 2.5
decal m 19 2.0
decal m 21 1.5
decal m 23 1.0
decal m 25 0.5
decal m 9 1.5
decal m 13 1.5
decal m 26 -0.5
