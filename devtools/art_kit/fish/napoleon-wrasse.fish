# Humphead wrasse (Cheilinus undulatus): a huge, heavy wrasse with a swollen hump on the forehead,
# thick fleshy lips, a long dorsal and anal fin rounded and raised at the rear, and a rounded
# fan tail; blue-green, every scale marked with a dark wavy line, and two dark lines running
# back from the eye.
name humphead wrasse
date 2026-12-13
palette 0A1A20 2E6A78 3E8090 5A9AA8 7AB4BC 2A6070 244E5E D8A030 8AC8D0 A0D8D8
width 0 0.6 12 0.55 28 0.4
back 0 0.8 0.5 -0.2 1.2 -1.4 2.1 -2.8 2.9 -4.6 3.8 -6.8 5 -8.4 6.6 -8.9 8.2 -8.2 10 -7.3 13 -7.0 17 -6.4 21 -4.8 25 -3.2 27.5 -2.6
belly 0 1.4 0.8 2.4 3 3.8 7 5.2 12 5.8 17 5.4 21 4.2 25 3.0 27.5 2.6
fin f along back 8 0 9 2.0 18 2.4 ^ 22 3.6 ^ 25.6 2.2 ^ 26.2 0
fin f along belly 17 0 18 2.2 ^ 22 3.4 ^ 25.2 2.0 ^ 25.8 0
fin f pair along belly 9.5 0 11 2.6 ^ 12 0
fin f tail rounded span 10
pectoral f smooth 7.4 0 9.4 -0.6 11.8 0.4 9.4 1.4
paint k line 0.5 0.2 1.2 1.6 1.4
paint m line 0.45 4.8 -2.6 7 -2.8 9.4 -2.2
paint m line 0.45 4.6 -1.4 6.8 -0.4 8.6 0.8
paint m line 0.4 11 -5 11 -3.4 10.6 -2
paint m line 0.4 13 -5 13 -3.4 12.6 -2
paint m line 0.4 15 -5 15 -3.4 14.6 -2
paint m line 0.4 17 -4.6 17 -3.2 16.6 -2
paint m line 0.4 19 -4 19 -2.6 18.6 -1.4
paint m line 0.4 21 -3.4 21 -2 20.6 -1
paint m line 0.4 12 -0.6 12 0.8 11.6 2
paint m line 0.4 14 -0.6 14 0.8 13.6 2
paint m line 0.4 16 -0.6 16 0.8 15.6 2
paint m line 0.4 18 -0.2 18 1.0 17.6 2
paint m line 0.4 20 0 20 1.2 19.6 2.2
paint m line 0.4 23 -1 23 0.4 22.6 1.4
eye 4.4 -2.4
