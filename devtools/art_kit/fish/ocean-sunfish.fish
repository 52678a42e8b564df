# Ocean sunfish (Mola mola): a huge, flat, oval disc of a fish cut off behind, with no true tail
# but a short scalloped rudder (the clavus), a tall narrow dorsal fin and a matching anal fin set
# far back, a small round mouth, a small eye and a small pectoral fin; grey-silver, darker above,
# mottled with pale patches.
name ocean sunfish
date 2026-12-13
palette 1A1C20 6E7480 8A909C A8AEB8 D0D4DA 6A707C 5A6068 1A1A1A 4E545E B8BEC8
width 0 0.4 14 0.35 28 0.3
back 0 0.8 1 -1.4 3 -4.4 6 -7.2 10 -9.2 15 -10.0 20 -9.6 25 -8.0 29 -6.0
belly 0 1.4 1.5 3.4 4 6.0 8 8.4 13 9.6 18 9.6 23 8.4 27 6.6 29 6.0
fin f along back 20 0 21.6 5 24.6 10.4 ^ 26.2 3.6 ^ 27.2 0
fin f along belly 20 0 21.6 5 24.6 10.4 ^ 26.2 3.6 ^ 27.2 0
fin g smooth 28 -6.6 31 -6.0 ^ 32.4 -3.6 ^ 34 -1.8 ^ 32.8 0 ^ 34 1.8 ^ 32.4 3.6 ^ 31 6.0 ^ 28 6.6
pectoral f smooth 9 -0.4 10.4 -1.2 12.4 -0.4 10.6 0.4
paint m smooth 13 -6.5 16 -7 16.5 -4.5 13.5 -4
paint m smooth 19 -4 22 -4.5 22.5 -2 19.5 -1.5
paint g smooth 14 2 17 1.5 17.5 4 14.5 4.5
paint g smooth 21 3 24 2.5 24.5 5 21.5 5.5
paint k line 0.5 0 1.0 0.8 1.0
eye 5.2 -2.4
