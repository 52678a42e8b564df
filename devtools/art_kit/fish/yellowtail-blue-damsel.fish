# Yellowtail blue damsel (Chrysiptera parasema): a small oval damselfish with a short rounded
# snout, a continuous dorsal fin, a forked tail; electric blue all over, with a bright yellow
# tail, tail stalk and rear tips of the dorsal and anal fins, and a dark spot at the pectoral
# base.
name yellowtail blue damsel
date 2026-12-13
palette 0A0E2A 1E5ADA 2A6AE2 3A7AE8 4A8AEA 2A60D8 0E2E9A 101010 F8D020 FFE870
width 0 0.55 12 0.5 27 0.35
back 0 0.3 1 -1.4 3 -3.2 6 -4.6 10 -5.4 15 -5.3 20 -4.3 24 -2.9 27 -2.0
belly 0 0.7 1.2 1.8 4 3.6 8 4.9 13 5.2 18 4.4 22.5 3.0 27 2.0
fin f along back 7 0 8 2.6 17 2.8 21.5 3.0 ^ 25.5 0
fin k along back 20 0 21.5 3.0 ^ 25.5 0
fin f along belly 14.5 0 15.5 3.0 20 3.0 ^ 25 0
fin k along belly 19.5 0 20 3.0 ^ 25 0
fin f pair along belly 8.5 0 10.3 2.8 ^ 11.3 0
fin k tail forked span 11 fork 3.6
paint k behind 25 -6 25 6
paint m circle 9 0.5 0.8
pectoral f smooth 8.6 0.6 10.6 0.2 12 1.2 10.4 2
eye 3.4 -1.6
