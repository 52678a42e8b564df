# Flying fish (an exocoetid): a torpedo-shaped blue-backed, silver-bellied fish with huge
# wing-like pectoral fins reaching back to the tail, large pelvic fins, dorsal and anal fins set
# far back, and a deeply forked tail whose lower lobe is the longer.
name flying fish
date 2026-12-13
palette 0A0E1C 2A3C6A 4A6090 C0CAD8 ECF0F4 7A90B8 1E2A50 101010 3A4E7A C8D4E8
width 0 0.7 14 0.7 28 0.45
back 0 0 1 -1.3 3 -2.4 7 -3.1 13 -3.2 19 -2.7 24 -1.8 27.5 -1.2
belly 0 0.3 1 1.4 4 2.6 9 3.2 15 3.1 20 2.5 24.5 1.6 27.5 1.2
fin f along back 20 0 21 2.2 ^ 24.5 1.0 ^ 25 0
fin f along belly 20.5 0 21.5 2.0 ^ 24.5 1.0 ^ 25 0
pectoral f smooth 6.4 -0.2 ^ 11 -5.5 17 -8.6 23.5 -8.8 ^ 19 -5.4 12 -1.4 8.5 0.8 ^
fin f pair smooth 13.5 2.4 ^ 17 4.8 21.5 6.2 ^ 18.5 3.8 16 2.0 ^
fin f tail forked span 10 lower 1.45 fork 4
paint k line 0.5 12 -6.6 22 -8.4
eye 2.6 -0.6
