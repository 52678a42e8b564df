# Bluestreak cleaner wrasse (Labroides dimidiatus): a slim cigar-shaped wrasse with a pointed
# snout, long low dorsal and anal fins and a rounded tail; pale in front and blue behind, with a
# black stripe from the snout through the eye that widens all the way onto the tail.
name bluestreak cleaner wrasse
date 2026-12-13
palette 0A0A14 2A5AD0 141418 E8E8F0 F4F4F8 3A6AD8 141418 101010 2A4AB0 A8C8F8
width 0 0.6 14 0.6 28 0.4
back 0 -0.1 1.5 -1.0 4 -2.0 8 -2.9 13 -3.2 19 -3.0 24 -2.3 28 -1.7
belly 0 0.1 1.5 1.0 4 2.0 9 2.9 14 3.1 20 2.7 25 2.1 28 1.7
fin f along back 8.5 0 9.5 1.8 24 1.8 ^ 27 0
fin f along belly 15 0 16 1.6 24 1.6 ^ 27 0
fin f pair along belly 9 0 10.6 1.4 ^ 11.2 0
fin f tail rounded span 8
paint l above -2 -0.4 34 -0.4
paint b behind 12 -6 18 6
paint v below -2 0.4 34 0.4
paint m over line 0.7:3.0 -0.2 0 8 -0.2 20 -0.1 28 0 33.2 0
eye 2.8 -0.4
