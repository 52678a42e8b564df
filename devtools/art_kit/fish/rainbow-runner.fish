# Rainbow runner (Elagatis bipinnulata): a long, slender, torpedo-shaped jack with a pointed snout,
# long low second dorsal and anal fins each followed by a detached two-rayed finlet, and a deeply
# forked tail; dark blue back, two narrow light-blue stripes with a broad olive-yellow stripe
# between them along the side, a white belly and yellowish fins.
name rainbow runner
date 2026-12-13
palette 060C18 1E4A8A 2A5C9A DCE6EE F2F4F6 C8B040 E8C840 101010 5ABCE8 D8C860
width 0 0.6 12 0.6 27 0.4
back 0 0.2 1 -0.9 3 -1.9 7 -2.9 12 -3.3 17 -3.2 21 -2.5 25 -1.4 27.5 -0.9
belly 0 0.5 1 1.2 4 2.2 9 2.9 14 3.0 19 2.4 23 1.4 27.5 0.9
bands 0.3 0.5 0.7
fin f along back 8.5 0 9.3 1.6 ^ 11.4 0.9 ^ 11.8 0
fin f along back 12.6 0 13.4 1.8 ^ 15 1.0 22.6 0.8 ^ 23.4 0
fin f along back 24.2 0 24.7 0.9 ^ 25.3 0
fin f along belly 16 0 16.8 1.4 ^ 18.4 0.8 22.6 0.6 ^ 23.4 0
fin f along belly 24.2 0 24.7 0.8 ^ 25.3 0
fin f pair along belly 9 0 10.4 1.2 ^ 11 0
fin f tail forked span 11 fork 3.6
pectoral f smooth 5.6 0.2 7.6 -0.2 9 0.6 7.4 1.2
paint k line 0.6 1.4 -1.3 12 -1.5 22 -1.1 27.6 -0.5
paint m line 1.1:0.6 1.4 -0.3 12 -0.3 22 -0.2 27.6 0
paint k line 0.6 1.6 0.8 12 0.9 22 0.7 27.6 0.5
eye 2.6 -0.8
