# Goldfish (Carassius auratus), the common single-tailed form: a stout, deep-bellied carp with a
# short blunt head, no barbels, a long dorsal fin high at the front, a short anal fin, rounded
# pectoral and pelvic fins and a forked tail; bright orange-gold all over, the belly paler.
name goldfish
date 2026-12-13
palette 2A1004 E86A10 F07A18 F48E2C F8A840 F08020 E06010 101010 D85A10 FFC070
width 0 0.6 14 0.6 28 0.4
back 0 0.4 0.8 -1.2 2.5 -3.2 5 -5.0 9 -6.4 13 -6.6 17 -6.0 21 -4.4 25 -2.8 27.5 -2.3
belly 0 0.9 1 2.2 3.5 3.8 8 5.2 13 5.6 18 4.8 22 3.6 25.5 2.7 27.5 2.3
fin f along back 9 0 10 4.4 ^ 12 3.4 20 2.4 ^ 23 0
fin f along belly 20 0 21 3.0 ^ 23 2.2 ^ 23.6 0
fin f pair along belly 12 0 14.5 2.8 ^ 15.2 0
fin f pair smooth 5.4 3.2 7.8 2.8 10.2 5.0 8.4 6.2 6.4 5.0
fin f tail forked span 15 fork 3.6
pectoral f smooth 5.4 0.6 7.4 0.2 9.4 1.4 7.4 2.0
paint g over line 0.5 29 -1.5 32 -5.0 34 -6.8
paint g over line 0.5 29 1.5 32 5.0 34 6.8
paint m line 0.3 0.2 1.1 1.6 1.2
eye 3 -1.0
