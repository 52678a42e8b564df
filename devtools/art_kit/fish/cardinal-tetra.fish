# Cardinal tetra (Paracheirodon axelrodi): a small spindle-shaped tetra with a big eye, a
# glowing electric-blue stripe from the eye to the adipose fin, and bright red over the whole
# lower half of the body from the head to the tail stalk (the neon tetra's red covers only the
# rear half). A silvery-grey back, clear fins, a small adipose fin and a forked tail.
name cardinal tetra
date 2026-12-13
palette 0A0E14 4A5A6A 2ADAF8 E02838 E8303E C8D0D8 20E8FF 101010 D8DCE0 ECEEF0
width 0 0.5 12 0.55 28 0.35
back 0 -0.4 1 -1.8 3 -3.2 7 -4.2 11 -4.5 16 -4.0 21 -2.7 25 -1.7 27.5 -1.4
belly 0 -0.2 1 1.1 4 3.0 9 3.9 14 3.7 19 2.8 24 1.7 27.5 1.4
fin f along back 12.5 0 13.5 3.2 ^ 15.8 2.4 ^ 16.4 0
fin f along back 21.8 0 22.8 1.1 ^ 23.8 0
fin f along belly 16 0 17 2.4 ^ 21.8 1.2 ^ 22.4 0
fin f pair along belly 10 0 12 1.8 ^ 12.6 0
fin f tail forked span 9 fork 3.2
paint v below 0.6 0.3 12 0.4 27.8 0.3
paint m line 1.3:1.0 4.4 -1.1 10 -1.3 17 -1.1 24 -0.6
eye 3 -0.6
