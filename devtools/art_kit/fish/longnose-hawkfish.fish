# Longnose hawkfish (Oxycirrhites typus): a slim hawkfish with a very long, thin pointed snout, a
# large eye set high, a spiny dorsal fin with tufted spine tips, thick lower pectoral rays and a
# truncate tail; white all over, crossed by a grid of red lines like a tartan.
name longnose hawkfish
date 2026-12-13
palette 1A0808 F4EEEA F6F0EC F8F4F0 FAF8F4 F4ECE8 D02A2A 101010 C02020 FAF8F6
width 0 0.5 12 0.55 27 0.35
back 0 -0.2 2.5 -0.5 5 -1.0 7 -2.5 10 -3.4 15 -3.6 20 -3.2 24 -2.2 27.5 -1.5
belly 0 0.2 2.5 0.4 5 0.9 7.5 2.4 11 3.3 16 3.4 21 2.6 27.5 1.5
fin f along back 9 0 9.6 2.8 ^ 10.6 1.8 ^ 11.2 3.0 ^ 12.2 1.9 ^ 12.8 3.0 ^ 13.8 1.9 ^ 14.4 2.8 ^ 15.4 1.8 ^ 16 2.6 ^ 17 1.8 ^ 18.5 2.8 22.5 2.8 ^ 25 0
fin f along belly 17 0 18 2.6 22 2.4 ^ 24.5 0
fin f pair along belly 10.5 0 12 2.6 ^ 13 0
fin f tail truncate span 7.5
fin m poly 9.6 -6.2 10.2 -6.8 10.6 -6.0
fin m poly 12.8 -6.4 13.4 -7.0 13.6 -6.2
fin m poly 16 -6.0 16.6 -6.6 16.8 -5.8
paint m line 0.45 5 -0.8 12 -2.5 28 -2.5
paint m line 0.45 5 0.5 28 0.5
paint m line 0.45 7 2.4 12 2.5 26 1.6
paint m line 0.45 9 -5 9 5
paint m line 0.45 11 -5 11 5
paint m line 0.45 13 -5 13 5
paint m line 0.45 15 -5 15 5
paint m line 0.45 17 -5 17 5
paint m line 0.45 19 -5 19 5
paint m line 0.45 21 -5 21 5
paint m line 0.45 23 -5 23 5
paint m line 0.45 25 -5 25 5
paint k over line 0.45 29.4 -3.6 29.4 3.6
pectoral f smooth 8.6 0.8 11 0.4 12.6 1.6 10.8 2.4
eye 7.4 -1.5
