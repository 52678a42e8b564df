# Common coral trout (Plectropomus leopardus): a long, robust grouper with a big mouth and a
# slightly jutting lower jaw, a long dorsal fin low in front and higher and rounded behind, a
# rounded anal fin, rounded pectorals and a square-cut tail; red to orange-red all over, peppered
# with small bright blue spots, and a blue ring round the eye.
name common coral trout
date 2026-12-13
palette 2A0A08 C83020 D84028 E05A38 E87850 C02818 4AB8F0 101010 2A6AC0 F09070
width 0 0.6 14 0.6 28 0.4
back 0 0.5 0.8 -0.6 3 -2.2 7 -3.7 12 -4.4 17 -4.3 22 -3.3 26 -2.3 28.5 -2.0
belly 0 0.9 1 1.9 4 3.2 9 4.0 14 4.2 19 3.6 24 2.5 28.5 2.0
fin f along back 8 0 8.8 1.6 ^ 14.8 1.2 ^ 16 2.4 21 2.6 ^ 24.6 0.6 ^ 25.2 0
fin f along belly 18 0 19 2.4 22 2.4 ^ 24 0.6 ^ 24.4 0
fin f pair along belly 9.5 0 11 2.0 ^ 12 0
fin f tail emarginate span 8.5 fork 0.6
pectoral f smooth 6.8 0.4 8.6 -0.2 10.6 1.0 8.6 2.0
paint k line 0.35 0.2 1.0 3.6 1.2
paint m circle 5 -1.5 0.35
paint m circle 6 0.5 0.35
paint m circle 4 1.5 0.35
paint m circle 8 -2.5 0.35
paint m circle 9 -0.5 0.35
paint m circle 11 -3.5 0.35
paint m circle 12 -1.5 0.35
paint m circle 12 1.5 0.35
paint m circle 14 -2.5 0.35
paint m circle 15 0.5 0.35
paint m circle 17 -3.5 0.35
paint m circle 18 -1.5 0.35
paint m circle 18 1.5 0.35
paint m circle 21 -2.5 0.35
paint m circle 21 0.5 0.35
paint m circle 24 -1.5 0.35
paint m circle 24 1.5 0.35
paint m circle 26 -0.5 0.35
paint k circle 2.8 -1.4 0.75
eye 2.8 -1.4
