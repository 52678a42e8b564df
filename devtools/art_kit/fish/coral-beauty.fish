# Coral beauty (Centropyge bispinosa): a small oval pygmy angelfish with a short snout, a spine
# on the gill cover, long dorsal and anal fins and a rounded tail; deep violet-blue on the head,
# back and belly edge, with an orange-red centre of the flank crossed by thin dark blue bars, and
# fins edged in bright blue.
name coral beauty
date 2026-12-13
palette 100A20 3A2AA0 E86A2A F08A36 3A30A8 3428A0 2A2890 101010 6A60E0 F0A040
width 0 0.5 12 0.45 27 0.35
bands 0.24 0.44 0.72
back 0 0.3 1 -0.8 3 -2.8 6 -5.0 10 -6.4 15 -6.4 20 -5.0 24 -3.0 27 -2.0
belly 0 0.7 1.2 1.8 4 3.8 8 5.6 13 6.2 18 5.4 22.5 3.6 27 2.0
fin f rim along back 7 0 8 2.8 18 3.6 23 3.2 ^ 26 0
fin f rim along belly 13 0 14 3.0 20 3.4 ^ 25.5 0
fin f pair along belly 8 0 10 3.0 ^ 11 0
fin f rim tail rounded span 9
paint b ahead 4 -8 5.4 -2 5 3 3.4 8
paint m line 0.5 8 -5 8 4
paint m line 0.5 10 -5 10 5
paint m line 0.5 12 -5 12 5
paint m line 0.5 14 -5 14 5
paint m line 0.5 16 -5 16 5
paint m line 0.5 18 -4 18 4
paint m line 0.5 20 -3.5 20 3.5
paint m line 0.5 22 -3 22 3
paint k line 0.5 4.8 1.6 5.8 2.8
pectoral g smooth 6.8 1 9 0.4 10.4 1.4 8.8 2.4
eye 4.2 -2.2
