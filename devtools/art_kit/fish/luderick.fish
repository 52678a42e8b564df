# Luderick or blackfish (Girella tricuspidata): an oval, compressed fish with a small blunt head
# and small mouth, dark olive-grey to bronze-brown all over, crossed by ten or so thin dark
# vertical bars, a long dorsal fin with a lower spiny front, a matching anal fin and a slightly
# forked dusky tail.
name luderick
date 2026-12-13
palette 0E100C 4A5040 5E6452 808874 A8AEA0 3E4436 1E2218 1A1A10 2A3024 9AA090
width 0 0.5 12 0.45 28 0.35
back 0 0.4 0.8 -0.8 2.5 -2.8 5 -4.5 9 -5.8 14 -6.0 19 -5.1 23 -3.5 26.5 -2.2 28 -2.0
belly 0 0.9 1 1.8 4 3.4 9 4.8 14 5.0 19 4.0 23 2.9 28 2.0
fin f along back 8 0 9 2.2 ^ 14 1.6 16 1.8 ^ 17 2.6 22.5 2.2 ^ 26 0
fin f along belly 17 0 18 2.6 22.5 1.8 ^ 25.6 0
fin f pair along belly 9 0 10.4 2.2 ^ 11 0
fin f tail emarginate span 10.5 fork 1.8
pectoral f smooth 5.4 0.6 7.4 0.2 9.6 1.2 7.4 1.8
paint m poly 6.65 -8 7.35 -8 7.35 8 6.65 8
paint m poly 8.65 -8 9.35 -8 9.35 8 8.65 8
paint m poly 10.65 -8 11.35 -8 11.35 8 10.65 8
paint m poly 12.65 -8 13.35 -8 13.35 8 12.65 8
paint m poly 14.65 -8 15.35 -8 15.35 8 14.65 8
paint m poly 16.65 -8 17.35 -8 17.35 8 16.65 8
paint m poly 18.65 -8 19.35 -8 19.35 8 18.65 8
paint m poly 20.65 -8 21.35 -8 21.35 8 20.65 8
paint m poly 22.65 -8 23.35 -8 23.35 8 22.65 8
paint m poly 24.65 -8 25.35 -8 25.35 8 24.65 8
paint v below 0 3.5 14 4.6 28 3
eye 2.8 -1.0
