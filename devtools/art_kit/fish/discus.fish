# Discus (Symphysodon): a nearly round, very flat cichlid, a disc as high as it is long, with a
# short blunt snout and small mouth, long low dorsal and anal fins that run round the back and
# belly and make the disc rounder still, a short fan of a tail and a red eye. Warm brown-orange,
# covered with wavy turquoise lines that run on into the fins, and a dark bar through the eye.
name discus
date 2026-12-13
palette 1A0A08 B8582A C86830 D47A38 D88A48 A84A22 2AB8D0 D82818 5A2410 E8A060
width 0 0.4 12 0.35 26 0.25
back 0 0.2 0.6 -1.0 1.8 -3.0 3.5 -5.2 6 -7.2 9.5 -8.5 13.5 -8.9 17.5 -8.3 21 -6.4 24 -3.8 26 -2.2 27 -1.8
belly 0 0.6 0.8 1.6 2.2 3.5 4.5 5.8 8 7.6 12.5 8.6 17 8.1 21 6.2 24 3.6 27 1.8
fin f rim along back 4.5 0 6.5 1.6 12 2.2 18 2.4 23 2.2 ^ 26.6 0
fin f rim along belly 6 0 8 1.8 14 2.2 20 2.2 ^ 26.4 0
fin f pair along belly 5.4 0 6.4 2.2 ^ 7.2 0
fin f tail rounded span 8 length 7
pectoral f smooth 6.6 0.4 8.4 0 10.2 1.0 8.4 1.6
paint m over line 0.6 3 -5.5 8 -7.5 13 -9.5 18 -9.5 23 -8.5 25 -6.5
paint m over line 0.6 5 -3.5 9 -5.0 13 -5.5 17 -6.5 21 -5.5 24 -4.5
paint m line 0.6 6 -1.5 10 -2.5 14 -2.0 18 -3.0 22 -2.5 26 -1.0
paint m line 0.6 7 0.5 11 1.0 15 0.5 19 1.5 23 0.5 27 0.5
paint m line 0.6 5 2.5 9 3.5 13 3.0 17 4.0 21 3.5 24 2.5
paint m over line 0.6 4 4.5 8 6.5 12 6.0 16 7.0 20 6.5 24 5.0
paint m over line 0.6 7 8.0 11 9.5 16 9.5 21 8.5 25 6.5
paint k over bar 2.4 3.6 3.2 4.4
paint k over bar 25.6 26.8
eye 2.8 -1.0
