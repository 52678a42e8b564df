# Blue marlin (Makaira nigricans): a long billfish with a spear of an upper jaw, a high pointed
# first dorsal fin that drops to a low crest, a deep lunate tail on a thin keeled stalk, long
# narrow pectorals, cobalt-blue above and silver below with pale blue bars.
name blue marlin
date 2026-12-13
palette 060A1C 18286A 2A4A9A B8C4D8 E8ECF4 1E3070 8AB4E8 101010 2A3E80 6A8CD0
width 0 0.8 6 0.6 14 0.6 28 0.45
back 0 -0.3 5.5 -0.9 7.5 -1.5 9.5 -2.6 12.5 -3.5 16 -3.6 21 -2.7 25 -1.5 28.5 -0.9
belly 0 0.1 ^ 4.5 0.4 6.5 0.9 8.5 1.7 11.5 2.6 15 2.8 20 2.3 24 1.5 28.5 0.9
fin f along back 9 0 9.8 6.2 ^ 11.6 3.0 14 1.3 22 0.8 ^ 23 0
fin f along back 24.5 0 25.2 1.0 ^ 26 0
fin f along belly 17 0 18 3.0 ^ 20.2 1.0 ^ 21 0
fin f along belly 24.2 0 24.9 0.9 ^ 25.6 0
fin f pair line 0.9:0.3 10 1.6 12.5 3.6 14.2 5.0
fin f tail lunate span 15
paint g ellipse 27.5 0 1.2 0.35
paint m poly 12 -6 12.8 -6 12.8 1.2 12 1.2
paint m poly 14 -6 14.8 -6 14.8 1.4 14 1.4
paint m poly 16 -6 16.8 -6 16.8 1.4 16 1.4
paint m poly 18 -6 18.8 -6 18.8 1.2 18 1.2
paint m poly 20 -6 20.8 -6 20.8 1.0 20 1.0
paint m poly 22 -6 22.8 -6 22.8 0.8 22 0.8
eye 7.4 -0.6
