# Picasso triggerfish (Rhinecanthus aculeatus): an ovate triggerfish with a long snout, eyes set
# far back and high, a trigger spine, matching second dorsal and anal fins and a small tail; tan
# back and white belly, blue and black bands from the eye to the pectoral, a yellow line from
# the mouth, a black wedge down the rear flank crossed by white diagonals, and black spines on
# the tail stalk.
name Picasso triggerfish
date 2026-12-13
palette 1A1410 8A7A5A C8B898 E8E0D0 F4F0E8 D8C8A8 2A6AD0 101010 1A1A1A F0C840
width 0 0.45 12 0.4 28 0.3
back 0 0.3 1 -0.6 3 -2.2 6 -4.6 9 -6.5 13 -7.8 17 -7.6 21 -5.8 25 -3.0 28 -2.0
belly 0 0.9 1 1.8 3 3.0 7 5.2 12 7.0 16 7.2 20 5.8 24 3.4 28 2.0
fin k along back 10 0 10.6 3.6 ^ 12 0
fin f along back 16 0 17.5 4.0 20.5 3.8 ^ 24.8 0.4 ^ 25.4 0
fin f along belly 15 0 17 4.0 20.5 3.6 ^ 24.6 0.4 ^ 25.2 0
fin f tail truncate span 7.5
paint k poly 16.5 -4 19 -4 23.5 8 14.5 8
paint l line 0.7 15.8 5.4 18.4 -1.4
paint l line 0.7 18 6 20.4 -0.2
paint l line 0.7 20.4 5.4 21.8 1.4
paint m line 0.6 7 -3 8 0 9.5 3
paint k line 0.6 8.2 -3.2 9.4 -0.2 10.8 3
paint m line 0.6 9.6 -3.4 10.8 -0.4 12 2.8
paint g line 0.6 0.2 1.1 4 2.2 9 3.4
paint k line 0.4 24.5 -0.8 27 -0.8
paint k line 0.4 24.5 0.6 27 0.6
eye 8.4 -3.4
