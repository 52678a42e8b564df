# Whitetip reef shark (Triaenodon obesus): a slender shark with a very short, broad, blunt snout
# and flap-like nostrils, oval cat-like eyes, its first dorsal fin set well back (nearer the
# pelvics than the pectorals), a second dorsal and anal fin almost as big near the tail, and a
# heterocercal tail with a long upper lobe; grey with a few dark spots, white below, and the
# tips of the first dorsal and the upper tail lobe brilliant white.
name whitetip reef shark
date 2026-12-13
palette 0E1014 62666C 767A80 A4A8AE E4E6E8 62666C 3A3E44 1A1A1A F4F6F8 B8BCC0
width 0 0.8 10 0.7 27 0.5
back 0 0.4 ^ 0.3 -0.5 1.4 -1.1 5 -2.0 10 -2.7 15 -2.8 20 -2.2 24 -1.3 27 -0.8
belly 0 0.4 ^ 0.3 1.1 1.6 1.6 5 2.2 10 2.7 15 2.7 20 2.0 24 1.2 27 0.8
fin f along back 12 0 13.4 2.8 14.8 4.4 ^ 15.2 2.6 16 1.0 ^ 17.6 0.4 ^ 17.8 0
fin f along back 21.6 0 22.4 1.8 ^ 23.2 0.6 ^ 24 0
fin f along belly 21.4 0 22.2 1.8 ^ 23 0.6 ^ 23.8 0
fin f along belly 15.6 0 16.4 1.6 ^ 17.4 0.5 ^ 17.8 0
fin f pair smooth 5.6 2.0 7.4 3.6 9.4 5.6 ^ 9.6 3.8 9.4 2.4
fin f tail heterocercal span 12 length 7
paint k over ellipse 14.9 -6.5 1.3 0.9
paint k over line 0.9:0.5 32.8 -5.4 34 -6.2
fin f line 0.35 0.2 0.2 -0.4 0.6
paint m circle 11 -1.5 0.45
paint m circle 19 -0.5 0.45
paint m circle 8 0.5 0.4
paint m circle 22 -1.5 0.4
eye 2.2 -0.6
