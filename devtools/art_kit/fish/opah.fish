# Opah (Lampris guttatus): a big, round, deep oval of a fish with a small toothless mouth, a large
# golden eye, a tall sickle at the front of the long dorsal fin, long sickle-shaped pectoral and
# pelvic fins, a long low anal fin and a broad forked tail; steel blue-violet above shading to
# rose below, scattered with round white spots, with vermilion fins and lips.
name opah
date 2026-12-13
palette 1A0608 6A5A88 9A6A8E D07888 E8A0A0 D82A2A F4F0E8 101010 E8C030 F05A4A
width 0 0.45 12 0.4 27 0.3
back 0 0.2 1 -1.6 3 -4.0 6 -6.8 10 -8.8 14 -9.2 18 -8.2 22 -5.6 25 -3.0 27.5 -1.4
belly 0 1.0 1.2 2.6 4 5.2 8 7.8 12 8.8 16 8.6 20 6.6 24 3.6 27.5 1.4
fin f along back 7.6 0 8.4 3 10.4 7.2 ^ 10.6 3.6 12.5 1.4 22 0.9 ^ 25.5 0
fin f along belly 15 0 16 1.6 23 0.9 ^ 25.5 0
fin f pair along belly 10 0 11.6 3.0 13.6 5.4 ^ 13 2.0 ^ 12.6 0
fin f tail forked span 13 fork 3
pectoral f smooth 8.6 1.6 ^ 12 -0.6 16.6 -2.6 ^ 13.4 0.6 10 2.6 ^
paint f line 0.6 0.2 0.6 1.6 1.2
paint m circle 6 -5.5 0.55
paint m circle 9 -6.5 0.55
paint m circle 12 -4.5 0.55
paint m circle 15 -6.5 0.55
paint m circle 18 -4.5 0.55
paint m circle 21 -3.5 0.55
paint m circle 14 -1.5 0.55
paint m circle 19 -0.5 0.55
paint m circle 22 1.5 0.55
paint m circle 17 2.5 0.55
paint m circle 12 4.5 0.55
paint m circle 8 3.5 0.55
paint m circle 15 6.5 0.55
paint m circle 19 5.5 0.55
paint m circle 24 -1.5 0.5
paint k circle 4 -2.5 1.2
eye 4 -2.5
