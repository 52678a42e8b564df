# Yellow tang (Zebrasoma flavescens): a flat, nearly round surgeonfish, all lemon yellow, with a
# long pointed snout under a steep forehead, tall dorsal and anal fins that make the fish a disc,
# a short truncate tail and the white scalpel spine on the tail stalk.
name yellow tang
date 2026-12-13
palette 2A2004 F8D418 F9DA28 FADE38 FBE44E F4CC10 FFF8E0 101010 E8C008 FFEC80
width 0 0.45 10 0.35 28 0.25
back 0 -0.5 1.3 -1.1 2.8 -2.0 4.4 -3.9 6.2 -6.4 9 -8.5 13 -9.2 18 -8.3 23 -5.6 26.5 -2.5 28 -1.6
belly 0 -0.5 1.3 0.2 3.2 1.6 5.5 4.4 8.5 7.2 12.5 8.6 17 8.2 21.5 5.8 25.5 2.7 28 1.6
fin f along back 6.8 0 8 3.2 12.5 5.4 18 6.2 22.5 5.2 25.4 3.2 27.2 0
fin f along belly 11.5 0 13 3.8 17.5 5.2 21.5 4.6 24.6 2.8 26.8 0
fin f pair along belly 9 0 10.6 2.6 ^ 11.6 0
fin f tail emarginate span 10.5 fork 0.8
pectoral f smooth 8 1.2 10.6 0.6 12.4 1.6 10.6 2.6
paint m ellipse 26.4 0.2 1 0.4 -25
eye 6.4 -3.4
