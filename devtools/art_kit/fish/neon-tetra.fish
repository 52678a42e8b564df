# Neon tetra (Paracheirodon innesi): a small spindle-shaped tetra with a big eye, a glowing
# electric-blue stripe from the eye to the adipose fin, red on the lower rear half of the body,
# a silvery belly in front, clear fins, a small adipose fin and a forked tail.
name neon tetra
date 2026-12-13
palette 0A0E14 5A6A7A 2AD0F0 E0283A D8DCE4 C8D0D8 20E0FF 101010 A8B0B8 E8ECF0
width 0 0.5 12 0.55 28 0.35
back 0 -0.4 1 -1.8 3 -3.1 7 -4.1 11 -4.4 16 -3.9 21 -2.6 25 -1.6 27.5 -1.3
belly 0 -0.2 1 1.0 4 2.8 9 3.7 14 3.5 19 2.7 24 1.6 27.5 1.3
fin f along back 12.5 0 13.5 3.2 ^ 15.8 2.4 ^ 16.4 0
fin f along back 21.8 0 22.8 1.1 ^ 23.8 0
fin f along belly 16 0 17 2.4 ^ 21.8 1.2 ^ 22.4 0
fin f pair along belly 10 0 12 1.8 ^ 12.6 0
fin f tail forked span 9 fork 3.2
paint v poly -3 -0.9 12.5 -0.9 15 6 -3 6
paint l poly 12.5 -0.9 30 -0.9 30 2.4 27 1.1 22 2.1 15 3.0
paint m line 1.3:1.0 4.4 -1.0 10 -1.2 17 -1.0 24 -0.5
eye 3 -0.6
