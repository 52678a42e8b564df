# Koi (Cyprinus rubrofuscus, kohaku): a robust carp with an arched back, a blunt rounded snout with
# two pairs of barbels, a long dorsal fin, big rounded pectoral fins and a forked tail; white
# with red patches on the head and back, the nose and tail stalk left white.
name koi
date 2026-12-13
palette 2A0C06 E84A1A F4F0E8 F8F4EC FCFAF4 F6F0E4 D83818 101010 E85A2A FAF6EE
width 0 0.6 14 0.6 28 0.4
back 0 0.3 0.8 -1.2 2.5 -3.0 5 -4.6 9 -6.0 12 -6.4 16 -6.0 21 -4.5 25.5 -2.8 28 -2.3
belly 0 0.8 1 2.0 3.5 3.4 8 4.8 13 5.2 18 4.6 22.5 3.4 26 2.5 28 2.3
fin f along back 10.5 0 11.5 4.2 ^ 13.6 3.2 22 2.2 ^ 25 0
fin f along belly 21 0 22 3.0 ^ 24 2.2 ^ 24.6 0
fin f pair along belly 13 0 15.5 2.8 ^ 16.2 0
fin f pair smooth 5 3.4 7.6 2.8 10.2 5.6 8.2 6.6 6 5.2
fin g line 0.35 0.3 1.2 -0.6 2.8
fin g line 0.35 1.2 1.9 1.0 3.6
fin f tail forked span 13 fork 2.6
paint m smooth 3 -3 6 -5 9 -5 9.5 -2.5 7 -1.2 4 -1.4
paint m smooth 12 -6.5 17 -6.5 17.5 -3 15.5 0.8 12.5 -1
paint m smooth 19.5 -5.5 23.5 -4 23.5 -2.2 21 -1.2 19.5 -2.6
paint u ahead 2.2 -5 2.2 5
paint u behind 24.6 -5 24.6 5
eye 3.6 -1.0
