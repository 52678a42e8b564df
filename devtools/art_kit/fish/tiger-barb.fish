# Tiger barb (Puntigrus tetrazona): a small, deep, diamond-backed barb with a pointed snout,
# golden-yellow with four bold black vertical bars (through the eye, ahead of the dorsal fin,
# behind it into the anal fin, and at the tail base), a black dorsal fin edged red, red pelvic
# and anal fins, a red snout, and a forked tail edged red.
name tiger barb
date 2026-12-13
palette 1A1004 D8A838 E4B848 ECC860 F4DC88 E0402A 141414 101010 141414 F0A080
width 0 0.45 12 0.4 28 0.3
back 0 0.3 0.8 -0.8 2.5 -2.6 5.5 -5.0 9.5 -6.8 12.5 -7.2 15 -6.6 19 -4.4 23 -2.6 26.5 -1.8 28 -1.7
belly 0 0.7 1 1.8 4 3.6 8.5 5.3 13 5.6 18 4.3 22.5 2.8 28 1.7
fin f along back 11 0 12 4.4 ^ 14.8 2.8 ^ 16.6 0
fin k along back 11.4 0 12.2 3.4 ^ 14.6 2.0 ^ 16.2 0
fin f along belly 16.4 0 17.4 3.0 ^ 19.8 1.6 ^ 20.4 0
fin f pair along belly 9 0 10.4 2.6 ^ 11.2 0
fin g tail forked span 11 fork 3.4
pectoral g smooth 5 1.2 6.8 0.8 8.6 1.6 6.8 2.2
paint f over line 0.6 29 -1.6 31.6 -4.0 34 -5.4
paint f over line 0.6 29 1.6 31.6 4.0 34 5.4
paint f ellipse 0.4 0.2 0.9 0.8
paint m over bar 2.6 3.8 3.2 4.4
paint m over bar 8.4 10.0 9.4 11.0
paint m over bar 16.4 18.0 17.4 19.0
paint m over bar 25.4 26.8
eye 3.2 -1.0
