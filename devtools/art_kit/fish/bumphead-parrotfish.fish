# Green humphead parrotfish (Bolbometopon muricatum): a huge, heavy parrotfish whose bulging
# forehead rises as a near-vertical wall above a pale beak of fused teeth, with a long low dorsal
# fin, a short anal fin and a crescent tail with pointed lobes; dull olive to grey-green, the
# forehead washed pale green-white and the beak white.
name green humphead parrotfish
date 2026-12-13
palette 10201A 3E6A58 4E7E68 6A9480 8AAE98 3A5E50 C8D0A8 1A1A10 2A4A3C E8E4D0
width 0 0.65 12 0.55 28 0.4
back 0 1.2 0.1 0.2 ^ -0.5 -1.2 -0.7 -2.8 -0.3 -4.4 0.7 -5.7 2.3 -6.6 4.5 -7.0 8 -7.0 12 -7.0 16 -6.6 20 -5.0 24 -3.0 27.5 -2.2
belly 0 1.2 0.4 2.4 2.4 3.8 6 5.2 11 5.8 16 5.6 20 4.4 24 2.8 27.5 2.2
fin f along back 7 0 8 2.2 20 2.4 ^ 24.4 0.6 ^ 25.2 0
fin f along belly 18.5 0 19.4 2.4 ^ 23.6 0.8 ^ 24.4 0
fin f pair along belly 9 0 10.6 2.4 ^ 11.6 0
fin f tail lunate span 13 fork 2.2
pectoral f smooth 6.4 0 8.4 -0.6 11 0.2 8.6 1.0
paint m smooth -2 -8.4 3.8 -8.4 4.2 -4.4 2.8 -1.0 0.6 0.2 -2 0.2
paint g ellipse 0.6 1.5 1.0 0.8
paint k line 0.35 0.4 1.6 2.4 1.6
paint k circle 3.4 -2.4 0.7
eye 3.4 -2.4
