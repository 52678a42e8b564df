# Common fangtooth (Anoplogaster cornuta): a short, deep, dark brown-black deep-sea fish that is
# mostly head, with a huge gaping mouth armed with enormous fangs (the longest in the lower jaw),
# a tiny eye high on the head, rough spiny scales, small rounded fins, a single dorsal fin in the
# middle of the back and a small forked tail on a narrow stalk.
name common fangtooth
date 2026-12-13
palette 060404 2A1E1A 34261F 3E2E26 48382E 241814 ECE4D4 8A8A90 0E0806 5A4A40
width 0 0.7 12 0.65 27 0.4
thick 3.6
back 0.2 -1.8 1 -3.8 3 -6.0 6 -7.4 10 -7.4 14 -6.2 18 -4.4 22 -2.6 25.5 -1.6 27.5 -1.4
belly 0.2 -0.8 ^ 0.6 2.0 2 5.0 4.6 7.0 8.5 7.4 13 6.0 18 4.0 22 2.6 27.5 1.4
fin f along back 11 0 12 2.4 ^ 15.6 1.4 ^ 16.4 0
fin f along belly 17 0 17.8 2.0 ^ 20 1.0 ^ 20.6 0
fin f pair along belly 8.6 0 10 1.8 ^ 11 0
fin f tail forked span 8.5 fork 2.2
fin m poly 0.3 0.6 -1.2 -3.8 0.7 -0.4
fin m poly 0.5 1.8 -0.6 -1.2 1.1 1.4
pectoral f smooth 9 1 11 0.4 12.6 1.4 10.8 2.2
paint k smooth 0.2 -1.8 ^ 3 -2.0 7.4 -1.0 ^ 5 1.8 1.8 2.2 0.6 2.0 ^ 0.2 -0.8 ^
paint m poly 1.4 -1.9 2.0 1.0 2.5 -1.9
paint m poly 4.2 -1.7 4.6 0.6 5.0 -1.5
paint m poly 2.8 2.1 3.2 -1.0 3.7 2.0
paint m poly 5.4 1.6 5.8 -0.6 6.2 1.2
paint g circle 6 -5.5 0.7
eye 6 -5.5
