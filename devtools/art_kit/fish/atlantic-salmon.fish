# Atlantic salmon (Salmo salar): a streamlined silver fish with a blue-grey back, a small pointed
# head, black X-shaped spots above the lateral line and on the gill cover, a small adipose fin and
# a nearly straight-edged (slightly emarginate) tail.
name Atlantic salmon
date 2026-12-13
palette 0E1418 4A6078 8A9AAC C8D0D8 EEF0F2 6A7888 141820 101010 3A4450 CCD4DC
width 0 0.55 14 0.6 28 0.4
back 0 0 1.5 -1.6 4 -3.0 8 -4.3 13 -5.0 17 -4.8 22 -3.4 26 -2.0 28.5 -1.6
belly 0 0.3 1.5 1.3 5 2.9 10 4.2 15 4.4 20 3.4 24.5 2.2 28.5 1.6
fin f along back 11.5 0 12.8 3.0 ^ 15.8 2.2 ^ 16.6 0
fin f along back 23 0 23.8 1.3 ^ 24.8 0
fin f along belly 20 0 21.2 2.6 ^ 23.4 1.6 ^ 24 0
fin f pair along belly 14 0 16 2.0 ^ 16.6 0
fin f tail emarginate span 10 fork 1.2
pectoral f smooth 4.6 2.4 6.2 2.2 8.6 3.6 7.6 4.2
paint k line 0.35 0.2 0.5 3.3 1.0
paint m circle 5 -1.5 0.45
paint m circle 8 -2.5 0.45
paint m circle 10 -1.5 0.45
paint m circle 12 -3.5 0.45
paint m circle 13 -1.5 0.45
paint m circle 15 -2.5 0.45
paint m circle 18 -3.5 0.45
paint m circle 19 -1.5 0.45
paint m circle 21 -2.5 0.45
eye 3 -1.0
