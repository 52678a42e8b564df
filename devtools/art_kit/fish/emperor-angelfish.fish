# Emperor angelfish (Pomacanthus imperator, adult): a deep, nearly oval angelfish with a small
# mouth, long rounded dorsal and anal fins reaching back beside a small rounded yellow tail; deep
# blue crossed lengthwise by close yellow stripes, a pale blue face, a black mask over the eye
# edged in pale blue, a black shoulder band behind the gill cover, and pale blue lines curving
# over the dark anal fin.
name emperor angelfish
date 2026-12-13
palette 0A0E28 1E3C9A 2850B8 3060C8 2848A0 1A2E80 F8D838 DCE8F8 0A0A14 9AD0F8
width 0 0.45 12 0.4 28 0.3
back 0 0.4 0.8 -0.8 2 -2.6 4 -4.6 7 -6.4 11 -7.4 15 -7.4 19 -6.2 23 -4.0 26 -2.4 27.5 -2.0
belly 0 0.8 1 1.8 3 3.6 6 5.6 10 7.0 15 7.2 19 6.0 23 3.8 26 2.4 27.5 2.0
fin f along back 6.5 0 7.5 1.8 14 3.0 20 4.0 24 4.8 ^ 28.6 2.6 ^ 27 0
fin f along belly 12.5 0 14 2.2 20 3.4 24 4.0 ^ 28.2 2.2 ^ 26.6 0
fin f pair along belly 8.5 0 10 2.6 ^ 11.2 0
fin m tail rounded span 7.5 length 6
paint m over line 0.8 5 -7.5 14 -8.5 22 -8.5 30 -6.5
paint m over line 0.8 5 -5.5 14 -6.5 22 -6.5 30 -4.5
paint m line 0.8 5 -3.5 14 -4.5 22 -3.5 30 -2.5
paint m line 0.8 5 -1.5 14 -2.5 22 -1.5 30 -0.5
paint m line 0.8 5 0.5 14 -0.5 22 0.5 30 0.5
paint m line 0.8 5 2.5 14 1.5 22 2.5 30 2.5
paint m line 0.8 5 4.5 14 3.5 22 4.5 30 4.5
paint m line 0.8 5 6.5 14 5.5 22 6.5
paint g ahead 3.2 -8 2.6 -2 2.8 4
paint g line 2.6 3.8 -6 4.4 -1.6 4.6 3.4
paint k line 1.6 3.8 -6 4.4 -1.6 4.6 3.4
paint g line 3.0 8.4 -8 9.2 -2 10 5
paint k line 2.0 8.4 -8 9.2 -2 10 5
paint g over line 0.5 14 7.4 20 8.2 25 6.8
paint g over line 0.5 15 9.4 21 10.2 26 8.6
eye 4.2 -1.6
