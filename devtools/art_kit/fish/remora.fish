# Remora (Echeneis naucrates, the sharksucker): a long slim fish with a flat head carrying an oval,
# ridged sucking disc on top, a jutting lower jaw, long second dorsal and anal fins opposite each
# other with pale edges, and a nearly straight-edged tail with white tips; dark grey, with a black
# stripe from the jaw through the eye to the tail bordered above and below by white stripes.
name remora
date 2026-12-13
palette 0A0A0A 3A3A3E 4A4A50 5A5A60 6A6A70 3A3A40 141416 101010 E8E8EC 9A9AA0
width 0 0.8 10 0.7 27 0.4
back 0 0.3 1 -0.4 2.5 -1.2 4 -1.7 10 -2.0 14 -2.4 19 -2.3 24 -1.7 28 -1.0
belly 0 0.6 ^ 1 1.1 3 1.7 8 2.2 14 2.4 20 2.2 24 1.6 28 1.0
fin f rim along back 14 0 15 2.0 ^ 17 1.4 24 1.0 ^ 26.4 0
fin f rim along belly 15 0 16 2.0 ^ 18 1.3 24 1.0 ^ 26.4 0
fin f pair along belly 8 0 9.6 1.2 ^ 10.4 0
fin f tail emarginate span 7.5 fork 1.0
pectoral f smooth 5.2 -0.4 7.6 -0.9 9.2 -0.2 7.4 0.4
paint g smooth 2.2 -1.4 ^ 5 -2 8 -2.2 10.4 -2.1 ^ 10.2 -1.2 ^ 6 -0.9 3 -0.8 ^
paint k line 0.25 3.6 -1.9 4.2 -0.9
paint k line 0.25 5 -2.0 5.6 -0.9
paint k line 0.25 6.4 -2.1 7 -1.0
paint k line 0.25 7.8 -2.2 8.4 -1.0
paint k line 0.25 9.2 -2.1 9.8 -1.1
paint m line 1.2:0.8 0.2 0.3 3 0.2 12 0.3 24 0.2 28 0
paint k line 0.5 2.5 -0.7 12 -0.9 27 -0.6
paint k line 0.5 2.5 1.3 12 1.5 27 0.9
paint k over ellipse 33 -3.6 1.0 0.5 -40
paint k over ellipse 33 3.6 1.0 0.5 40
paint k circle 3 0.2 0.6
eye 3 0.2
