# Powder blue tang (Acanthurus leucosternon): an oval surgeonfish with a short snout under a
# steep brow; powder blue body, a black head and face with a white band under the chin, a bright
# yellow dorsal fin, white anal and pelvic fins, a yellow scalpel on the tail stalk and a white,
# slightly lunate tail with a black band at its base and along its edge.
name powder blue tang
date 2026-12-13
palette 0A1020 5AA0E0 6AACE6 7AB8EA 8AC4EE F4D030 141418 101010 FAFAFA 3A7AC0
width 0 0.45 12 0.4 28 0.3
back 0 0.3 1 -0.8 3 -2.8 6 -5.2 10 -7.0 15 -7.2 20 -5.9 24 -3.6 27.5 -1.7 28.5 -1.5
belly 0 0.6 1.2 1.5 4 3.6 8 5.9 13 6.7 18 6.1 22.5 4.4 26.5 2.2 28.5 1.5
fin f along back 6 0 7 2.2 14 2.6 22 2.9 ^ 27 0
fin k along belly 12 0 13 2.4 21 2.6 ^ 26.5 0
fin k pair along belly 8.5 0 10 2.4 ^ 11 0
fin k tail emarginate span 11 length 5.6 fork 1.6
paint m over line 0.9 29 -4.4 28.8 0 29 4.4
paint m over line 0.8 34 -5.8 32.8 -2.6 32.4 0 32.8 2.6 34 5.8
paint m ahead 7.6 -9 7.2 -4 7.8 0 8.4 4 7.6 9
paint k line 1.0 0.6 1.0 2.6 2.6 5.2 4.2 7.6 5.2
paint f ellipse 26.4 0.2 1 0.4 -25
pectoral f smooth 8.6 0.4 10.6 -0.2 12.4 0.8 10.6 2
paint g circle 4.4 -2.4 0.9
eye 4.4 -2.4
