# Largemouth bass (Micropterus salmoides): a big-headed, robust black bass with a huge mouth
# whose upper jaw reaches back past the eye and a jutting lower jaw; the spiny and soft dorsal
# fins joined by a deep notch, a slightly forked tail; olive-green back, a ragged dark band of
# blotches along the flank from the snout through the eye to the tail, and a whitish belly.
name largemouth bass
date 2026-12-13
palette 0E140A 4A6A30 6A8A48 A8B890 ECEEDC 5A7040 1E2C14 C87830 3A4A28 B8C8A0
width 0 0.6 12 0.6 28 0.4
back 0 -0.3 1 -1.3 3 -2.6 6 -3.8 10 -4.7 15 -4.9 20 -4.1 24 -2.9 27.5 -2.1
belly 0 0.8 ^ 0.8 1.8 3.5 3.2 8 4.4 13 4.6 18 3.8 23 2.6 27.5 2.1
fin f along back 8.8 0 9.6 3.0 ^ 11.6 2.6 14 1.2 ^ 14.8 0.6 ^ 15.6 2.8 19 2.6 ^ 21.4 0
fin f along belly 17 0 17.8 2.4 20.6 1.8 ^ 21.6 0
fin f pair along belly 9 0 10.4 2.2 ^ 11 0
fin f tail emarginate span 10.5 fork 1.6
pectoral f smooth 6.4 0.6 8.4 0.2 10.6 1.2 8.4 1.8
paint k line 0.45:0.35 -0.1 0.0 2.5 0.1 4.8 -0.3
paint m smooth 2 -1.0 ^ 5 -1.6 8 -1.4 10 -1.8 12 -1.0 14 -1.6 16 -0.8 18 -1.2 20 -0.6 23 -0.8 27.6 -0.4 ^ 27.6 0.4 ^ 23 0.4 20 0.6 18 -0.2 16 0.8 14 0 12 0.6 10 0 8 0.4 5 -0.4
eye 3.2 -1.2
