# Anglerfish (a deep-sea anglerfish, Melanocetus): a round black-brown body that is mostly head,
# a huge mouth gaping upward, its jutting lower jaw and the upper jaw lined with needle teeth, a
# tiny eye, a rod on the head tipped with a glowing lure, and small fins near the short tail.
name anglerfish
date 2026-12-13
palette 0A0808 3A2E2A 463832 54443C 6A584E 2E2420 8AF0E0 D8D0A0 1A1412 E0D8C0
width 0 0.7 14 0.75 28 0.45
thick 4
back 3.2 -2.4 3.8 -5.0 6 -8.2 10 -9.8 15 -9.8 20 -7.8 24 -4.6 26.5 -2.4 28 -1.6
belly -0.4 -5.2 ^ 0.2 -1.6 1.6 2.6 4.6 6.6 9 9.2 14 9.8 19 8.2 23 5.0 26 2.4 28 1.6
fin f along back 21.5 0 22.6 2.6 ^ 25 1.0 ^ 25.6 0
fin f along belly 21 0 22.2 2.2 ^ 24.4 1.0 ^ 25 0
fin f tail rounded span 7
fin k line 0.5 8 -9.6 5.6 -12.6 2.6 -14 0 -13.2
fin m circle -0.6 -12.6 1.1
fin g poly 0.2 -4.4 0.6 -6.6 1.0 -4.0
fin g poly 1.2 -3.8 1.8 -5.6 2.1 -3.4
fin g poly 2.4 -3.0 3.2 -4.4 3.0 -2.6
paint k smooth -0.4 -5.2 ^ 3.2 -2.4 ^ 7 -1.4 10 0.2 ^ 6.4 2.0 2.4 1.2 0.2 -1.6 ^
paint g poly 4.0 -2.2 4.6 -0.6 5.0 -2.0
paint g poly 5.6 -1.6 6.0 -0.2 6.4 -1.4
paint g poly 7.2 -1.1 7.4 0 7.8 -0.8
paint g poly 1.4 -0.8 2.6 -2.6 2.2 -0.4
paint g poly 3.4 0.4 4.2 -1.2 4.0 0.8
pectoral f smooth 12 1 14.4 0.2 16 1.6 13.8 3
eye 6.4 -4.6
