# Copperband butterflyfish (Chelmon rostratus): a tall, thin disc of a butterflyfish with a long
# tubular beak of a snout, long dorsal and anal fins rounded at the back, a truncate tail; silvery
# white with five copper bars edged in black (one through the eye, the last on the tail stalk)
# and a black white-ringed eyespot on the soft dorsal fin.
name copperband butterflyfish
date 2026-12-13
palette 1A120A F4F0E8 F6F2EC F8F6F0 FAF8F4 F0EAE0 E07A28 101010 141414 FAF8F0
width 0 0.35 10 0.3 27 0.22
back 0 -0.1 2 -0.5 4.6 -1.0 6 -2.4 8 -5.4 11 -8.0 15 -8.8 20 -7.6 24 -5.0 27 -2.6 28.5 -2.2
belly 0 0.5 2 0.7 4.6 1.1 6 2.6 8.5 5.6 12 8.0 16 8.4 21 6.4 25 3.6 28.5 2.2
fin f along back 9.5 0 10.5 2.4 17 3.0 21 4.6 24.5 5.4 26.6 3.2 ^ 27.6 0
fin f along belly 15 0 16 2.2 20 3.6 23.5 4.6 25.8 3.2 ^ 27 0
fin f pair along belly 10 0 11.5 2.6 ^ 12.4 0
fin g tail truncate span 9
paint k over bar 6.8 9.4 7.4 10
paint m over bar 7.3 8.9 7.9 9.5
paint k over bar 11.6 14.4 12.4 15.2
paint m over bar 12.1 13.9 12.9 14.7
paint k over bar 16.4 19.4 17.4 20.4
paint m over bar 16.9 18.9 17.9 19.9
paint k over bar 20.8 23.6 21.2 24.0
paint m over bar 21.3 23.1 21.7 23.5
paint k over bar 26.4 28.2 26.4 28.2
paint m over line 0.5 0.4 0.2 4.6 0.1
paint g over circle 24.5 -8 1.9
paint k over circle 24.5 -8 1.3
pectoral f smooth 9.6 0.6 11.8 0 13.2 1 11.6 1.8
eye 8 -2.5
