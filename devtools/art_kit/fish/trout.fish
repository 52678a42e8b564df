# Rainbow trout (Oncorhynchus mykiss): a streamlined trout with a rounded snout and a mouth
# reaching behind the eye, one dorsal fin mid-back, a small adipose fin, a square-cut to slightly
# forked tail; olive-green back, a broad pink band along the side and over the gill cover, a
# silver-white belly, and small black spots over the back, the dorsal fin and the tail.
name rainbow trout
date 2026-12-13
palette 1A1A10 5A6A3A 8A9A6A D0707A EEEADE 8A8A68 1A1A14 1A1410 2A2A20 C8B8A0
width 0 0.6 14 0.6 28 0.4
bands 0.3 0.44 0.64
back 0 0.3 1 -1.1 3 -2.5 7 -3.6 12 -4.0 17 -3.7 22 -2.7 26 -1.8 28.5 -1.5
belly 0 0.8 1 1.8 4 3.0 9 3.7 14 3.7 19 3.0 23.5 2.0 28.5 1.5
fin f along back 11 0 12.2 3.0 ^ 15 1.6 ^ 15.6 0
fin f along back 22.2 0 23.2 1.2 ^ 24 0
fin f along belly 19.5 0 20.6 2.4 ^ 22.8 1.2 ^ 23.4 0
fin f pair along belly 13.5 0 15 1.8 ^ 16 0
fin f tail emarginate span 9.5 fork 1.2
pectoral f smooth 4.6 2.0 6 1.8 8.4 3.0 7 3.4
paint l ellipse 3.8 0.6 1.6 1.4
paint k line 0.35 0.2 0.8 3.0 1.3
paint m over circle 5 -2.5 0.35
paint m over circle 7 -1.5 0.35
paint m over circle 8 -3.5 0.35
paint m over circle 10 -2.5 0.35
paint m over circle 11 -4.5 0.35
paint m over circle 13 -1.5 0.35
paint m over circle 14 -3.5 0.35
paint m over circle 14 -5.5 0.35
paint m over circle 16 -2.5 0.35
paint m over circle 18 -3.5 0.35
paint m over circle 19 -1.5 0.35
paint m over circle 21 -2.5 0.35
paint m over circle 23 -1.5 0.35
paint m over circle 29 -2.5 0.35
paint m over circle 30 1.5 0.35
paint m over circle 31 -0.5 0.35
paint m over circle 32 -3.5 0.35
paint m over circle 32 2.5 0.35
eye 2.8 -1.0
