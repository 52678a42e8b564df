# Atlantic Spanish mackerel (Scomberomorus maculatus): a long, slim, compressed mackerel with a
# pointed snout and big mouth, a blue-green back and silver sides spotted with three rows of
# oval yellow-bronze spots. A long low spiny first dorsal, black at its front, a small curved
# second dorsal and anal fin, eight or nine finlets above and below, a slender keeled stalk and
# a deeply forked tail.
name Atlantic Spanish mackerel
date 2026-12-13
palette 0A1418 2E5A6A 5A8A96 C4D0D6 EEF2F4 4A6A76 E0B830 101010 141C20 C8D4D8
width 0 0.55 12 0.55 28 0.4
back 0 0.2 1 -0.8 2.5 -1.7 6 -2.9 11 -3.6 16 -3.6 21 -2.8 25.5 -1.5 28.5 -0.8
belly 0 0.5 1.5 1.2 4.5 2.3 10 3.1 16 3.1 21 2.2 25.5 1.1 28.5 0.8
fin f along back 6.5 0 7.2 2.2 ^ 9.5 1.6 13 1.0 16.2 0.5 ^ 16.6 0
fin k along back 6.5 0 7.2 2.2 ^ 9 1.7 ^ 9.4 0
fin f along back 17.2 0 18 2.6 ^ 19.8 0.8 ^ 20.2 0
fin f along belly 17.8 0 18.6 2.4 ^ 20.4 0.7 ^ 20.8 0
finlets f back 20.8 27.6 8 0.8
finlets f belly 21.2 27.6 7 0.8
fin f pair along belly 10 0 11.2 1.2 ^ 11.8 0
fin f tail forked span 12.5 length 5.5 fork 3
pectoral f smooth 5.2 -0.2 7.4 -0.6 10 0.2 7.4 0.7
paint g ellipse 28.2 0 1.1 0.3
paint m ellipse 6 -1.5 0.55 0.4
paint m ellipse 9 -2.5 0.55 0.4
paint m ellipse 10 -0.5 0.55 0.4
paint m ellipse 12 -1.5 0.55 0.4
paint m ellipse 14 -2.5 0.55 0.4
paint m ellipse 14 0.5 0.55 0.4
paint m ellipse 16 -0.5 0.55 0.4
paint m ellipse 18 -1.5 0.55 0.4
paint m ellipse 19 0.5 0.55 0.4
paint m ellipse 21 -0.5 0.55 0.4
paint m ellipse 22 -1.5 0.5 0.4
paint m ellipse 24 -0.5 0.5 0.35
paint m ellipse 11 1.5 0.55 0.4
eye 3 -0.7
