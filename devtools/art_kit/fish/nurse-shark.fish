# Nurse shark (Ginglymostoma cirratum): a heavy, sluggish bottom shark with a broad, blunt,
# rounded head, small eyes, a small mouth near the snout's tip with a long fleshy barbel hanging
# from each nostril; two big rounded dorsal fins of nearly the same size set far back (the first
# above the pelvic fins), broad rounded pectorals, a small anal fin, and a long low tail that is
# almost all upper lobe, a quarter of the shark's length. Plain yellow-brown to tan.
name nurse shark
date 2026-12-13
palette 14100A 8A6A3A 9A7A48 B08E5C D8C8A0 7E6034 6A502C 1A1A10 5A4420 C8B080
width 0 1.0 10 0.9 24 0.6
back 0 0.4 0.5 -0.8 2.5 -1.9 6 -2.7 11 -3.3 15 -3.3 19 -2.5 22.5 -1.5 25 -0.9
belly 0 0.4 ^ 0.6 1.5 3 2.3 8 3.0 13 3.1 17 2.7 21 1.7 25 0.9
fin f along back 12.6 0 13.6 2.8 15.4 3.4 ^ 16.8 1.2 ^ 17.2 0
fin f along back 17.8 0 18.8 2.6 20.4 2.8 ^ 21.6 0.8 ^ 22 0
fin f along belly 19 0 19.8 1.6 21.4 1.4 ^ 22 0
fin f along belly 12.6 0 13.4 1.8 15 1.6 ^ 15.8 0
fin f pair smooth 5 2.4 6.6 4.0 9.2 5.4 10.6 4.8 10 2.8
fin f smooth 24.4 -1.4 27 -1.8 31 -1.5 ^ 34 -0.8 ^ 33.4 0 31 0.6 30 1.2 ^ 28.6 2.0 26.6 1.9 24.4 1.1
fin m line 0.5:0.35 0.6 1.2 0.2 2.4 0.6 3.4
fin m line 0.5:0.35 1.4 1.5 1.2 2.6 1.6 3.6
eye 3.4 -1.0
