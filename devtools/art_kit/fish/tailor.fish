# Tailor or bluefish (Pomatomus saltatrix): a strong, compressed, streamlined predator with a big
# head and mouth, the lower jaw jutting and set with sharp teeth, a low short spiny first dorsal
# and a long soft second dorsal matched by the anal fin, a dark blotch at the base of the
# pectoral, a forked tail; green-blue back, silver sides and belly, olive-yellow fins.
name tailor
date 2026-12-13
palette 0A1414 3A6A70 6A9A9E C4D0D2 ECF0F0 9AA878 1A2A2C E8D070 5A6448 D0D8A8
width 0 0.55 12 0.55 28 0.4
back 0 -0.1 1 -1.1 3 -2.4 7 -3.8 12 -4.4 17 -4.2 22 -3.1 26 -1.7 28.5 -1.3
belly -0.3 0.6 ^ 0.8 1.8 4 3.2 9 4.0 14 4.0 19 3.3 24 2.0 28.5 1.3
fin f along back 8.5 0 9.2 1.8 ^ 11.4 1.0 ^ 11.8 0
fin f along back 12.6 0 13.4 2.8 ^ 15.6 1.4 21 1.2 ^ 22.6 0
fin f along belly 13.6 0 14.4 2.6 ^ 16.6 1.2 21.4 1.0 ^ 22.6 0
fin f pair along belly 8.6 0 10 1.8 ^ 10.6 0
fin f tail forked span 11.5 fork 4
pectoral f smooth 6 0.4 8 0 10.2 0.8 8 1.4
paint m ellipse 6.4 0.5 0.7 0.6
paint m line 0.4 -0.2 0.2 2.4 0.4 4.2 0.1
eye 2.6 -1.2
