# Blacktip reef shark (Carcharhinus melanopterus): a sleek requiem shark with a short, broadly
# rounded snout, a tall triangular first dorsal fin, long curved pectorals and a heterocercal
# tail; grey-brown above and white below, with a pale streak running forward along the flank
# above the pelvic fins, and every fin tipped black: the first dorsal's tip boldly, set off by
# a pale band below it (too fine to draw at this size), the pectorals, the second dorsal, the anal and the lower tail lobe.
name blacktip reef shark
date 2026-12-13
palette 0E1014 7A7E84 8E9298 BCC0C4 F0F2F4 7A7E84 F0F2F4 1A1A1A 101010 C8CCD0
width 0 0.8 10 0.75 27 0.5
back 0 0.4 0.6 -0.7 2.5 -1.7 6.5 -2.8 11 -3.4 15 -3.3 19 -2.5 23 -1.4 26 -0.9 27.5 -0.8
belly 0 0.6 1 1.3 3.5 2.1 8 2.9 13 3.1 17 2.7 21 1.6 24 1.0 27.5 0.8
fin f along back 10 0 11.6 3.0 13.4 5.2 ^ 13.6 3.2 14.6 1.0 ^ 16.2 0.4 ^ 16.4 0
fin f along back 22.4 0 23.2 1.4 ^ 23.8 0.5 ^ 24.6 0
fin f along belly 21.6 0 22.4 1.4 ^ 23 0.5 ^ 23.8 0
fin f along belly 16.4 0 17.2 1.6 ^ 18.2 0.5 ^ 18.6 0
fin f pair smooth 6.4 2.4 8.4 4.4 10.2 6.8 ^ 10.4 5.0 10.4 2.8
fin f tail heterocercal span 14 length 6.5
paint k over ellipse 13.4 -8.6 2.4 2.5
paint k over ellipse 10.2 6.6 1.4 1.6
paint k over circle 23.1 -2.6 0.5
paint k over circle 22.4 2.3 0.5
paint k over ellipse 30.5 5.6 1.6 1.5
paint k over line 0.6 33.8 -6.8 32.4 -4.0 31.2 -2.6
paint m smooth 13 1.0 ^ 17 0.4 20 1.2 ^ 17 1.8
paint k line 0.25 5.4 -0.6 5.6 0.8
paint k line 0.25 6.4 -0.6 6.6 0.8
paint k line 0.25 7.4 -0.6 7.6 0.8
eye 2.8 -0.8
