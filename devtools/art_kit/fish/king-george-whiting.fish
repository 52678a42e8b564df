# King George whiting (Sillaginodes punctatus): a long, slim, round-bellied fish with a pointed
# snout and a small mouth beneath it, a short spiny first dorsal and a long soft second dorsal,
# a long anal fin, a slightly forked tail, and rows of brown spots and dashes along its upper body.
name King George whiting
date 2026-12-13
palette 1E180E B8A078 C8B290 DCCCB0 F0E8D8 D0B890 7A5A36 1A1A10 9A7A50 E8DCC0
width 0 0.6 14 0.65 28 0.45
back 0 0.3 1.5 -0.8 4 -2.2 8 -3.3 13 -3.7 19 -3.4 24 -2.4 28.5 -1.3
belly 0 0.5 1.5 1.2 4 2.0 9 3.0 14 3.2 20 2.8 25 1.9 28.5 1.3
fin f along back 8.5 0 9.5 3.0 ^ 13 1.4 ^ 13.6 0
fin f along back 14.2 0 15.2 2.4 20 2.0 ^ 26 1.0 ^ 26.6 0
fin f along belly 14.5 0 15.5 1.8 ^ 25.5 0.8 ^ 26.1 0
fin f pair along belly 8 0 10 1.6 ^ 10.6 0
fin f tail emarginate span 8 fork 1.4
pectoral f smooth 4.6 1.2 6.4 0.9 8.2 2.0 6.8 2.4
paint m line 0.6 5 -1.5 7 -1.5
paint m line 0.6 9 -2.5 10.5 -2.5
paint m line 0.6 10 -0.5 12 -0.5
paint m line 0.6 13 -2.5 14.5 -2.5
paint m line 0.6 15 -1.5 17 -1.5
paint m line 0.6 18 -2.5 19.5 -2.5
paint m line 0.6 19 -0.5 21 -0.5
paint m line 0.6 22 -1.5 23.5 -1.5
eye 2.6 -0.5
