# Yellowfin tuna (Thunnus albacares): a sleek tuna with a conical snout, a low dark first dorsal
# fin, very long yellow sickle second dorsal and anal fins sweeping back towards the tail, long
# dark pectorals, bright yellow finlets, a thin tail stalk and a tall crescent tail; dark
# metallic blue above, a golden stripe along the side, silver-white below.
name yellowfin tuna
date 2026-12-13
palette 060810 1E2C58 2A3A68 B8C0D0 E0E4EC E8B820 D8B030 FEF3C0 1E2C58 FFD541
width 0 0.7 12 0.75 26 0.5
thick 4.2
back 0 0.1 1 -1.1 3 -2.4 6 -3.6 10 -4.3 14 -4.4 18 -3.7 22 -2.5 25.5 -1.3 28 -0.7 29.5 -0.5
belly 0 0.3 1 1.1 3 2.2 7 3.4 12 4.0 16 3.8 20 2.9 24 1.7 27 0.9 29.5 0.5
fin k along back 9.5 0 10.2 2.4 ^ 12 1.4 13.6 0.6 ^ 14.4 0
fin f smooth 15 -3.6 ^ 16.2 -6.4 19 -9.4 22.6 -12 ^ 19.8 -7.2 18.8 -4.6 19.2 -3.2 ^
fin f smooth 16.4 3.4 ^ 17.6 5.6 20.4 8.4 23.6 10.6 ^ 20.8 6.4 20.2 3.8 20.6 2.6 ^
finlets g back 20.2 28.5 6 1.5
finlets g belly 21.5 28.5 5 1.5
fin f pair along belly 9 0 10 1.6 ^ 11.2 0
fin k tail lunate span 16 length 4.6
pectoral k smooth 6.2 0 9 -0.9 16 -1.6 ^ 10 0.6
paint m line 0.9:0.6 3.6 -1.0 10 -1.6 18 -1.4 28 -0.3
eye 3.2 -0.6
