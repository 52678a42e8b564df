# Southern bluefin tuna (Thunnus maccoyii): a heavy spindle of a fish, deepest a third of the way
# back, with a conical snout, a big eye, a low spiny first dorsal fin close before the taller
# second dorsal, a matching anal fin, short pectorals, rows of yellow finlets edged dark, bright
# yellow keels on a pencil-thin tail stalk and a tall crescent tail; blue-black above, silver below.
name southern bluefin tuna
date 2026-12-13
palette 060608 262B44 143464 B3B9D1 DAE0EA 262B44 262B44 FEF3C0 B3B9D1 FFD541
width 0 0.75 12 0.8 26 0.55
thick 4.5
back 0 0.1 1 -1.2 3 -2.6 6 -3.9 10 -4.7 14 -4.8 18 -4.1 22 -2.8 25.5 -1.5 28 -0.95 29.5 -0.85
belly 0 0.3 1 1.2 3 2.4 7 3.8 12 4.5 16 4.3 20 3.3 24 1.9 27 1.1 29.5 0.85
fin f along back 9.5 0 10.2 2.6 ^ 12 1.6 13.6 0.8 ^ 14.4 0
fin f along back 15 0 16.2 3.2 17.4 3.8 ^ 17.6 1.6 ^ 19 0
fin f along belly 17 0 18.2 2.8 19.2 3.4 ^ 19.6 1.4 ^ 20.8 0
# The finlets as one saw-toothed strip each side, joined at the base, so none of them comes loose.
fin g along back 19.50 0 20.77 1.7 ^ 20.93 0.7 ^ 22.27 1.7 ^ 22.43 0.7 ^ 23.77 1.7 ^ 23.93 0.7 ^ 25.27 1.7 ^ 25.43 0.7 ^ 26.77 1.7 ^ 26.93 0.7 ^ 28.27 1.7 ^ 28.50 0
fin g along belly 21.00 0 22.27 1.7 ^ 22.43 0.7 ^ 23.77 1.7 ^ 23.93 0.7 ^ 25.27 1.7 ^ 25.43 0.7 ^ 26.77 1.7 ^ 26.93 0.7 ^ 28.27 1.7 ^ 28.50 0
fin f pair along belly 9 0 10 1.6 ^ 11.2 0
# The crescent tail by hand: arms over two pixels wide with rounded tips, joined to the stalk
# by a solid root, so it stays in one piece while the tail beats.
fin f smooth 28.7 -0.5 29.5 -0.85 30.2 -2.4 31.0 -4.4 32.0 -5.9 33.0 -6.8 33.8 -6.9 34.4 -6.3 ^ 33.5 -4.4 32.9 -2.4 32.7 0 32.9 2.4 33.5 4.4 34.4 6.3 ^ 33.8 6.9 33.0 6.8 32.0 5.9 31.0 4.4 30.2 2.4 29.5 0.85 28.7 0.5
pectoral f smooth 6.4 0.2 8.6 -0.6 11.6 -0.4 8.8 0.8
paint g ellipse 28.4 0 1.6 0.7
eye 3.2 -0.6
