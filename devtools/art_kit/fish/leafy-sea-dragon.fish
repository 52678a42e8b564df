# Leafy seadragon (Phycodurus eques): a long, thin seahorse relative with a long tube snout, a
# deeper ridged trunk and a long tapering tail, hung all over with leaf-like lobes: on the head,
# above and below the trunk and along the tail; yellow-brown to orange with thin violet bands,
# olive-green leaves, and a small clear dorsal fin on the tail.
name leafy seadragon
date 2026-12-13
palette 1A1808 D0A040 D8AC4C E0B85C E8C878 8A9A38 7A5AA0 2A1A10 5A6A20 E0D890
width 0 0.8 20 0.7 34 0.6
back 0 0.1 3 0 5.5 -0.1 6.6 -1.2 8 -2.2 9.6 -2.0 11 -2.5 14 -2.9 17 -2.5 20 -1.5 25 -0.7 30 -0.3 33.6 0.2
belly 0 0.9 3 0.9 5.5 1.0 7 1.8 9 2.6 12 3.4 15 3.6 17.6 2.8 20 1.5 25 0.6 30 0.4 33.6 0.6
fin g along back 19 0 19.6 1.2 ^ 23.6 0.6 ^ 24 0
fin f smooth 7 -2 6.2 -4.4 4.8 -5.4 ^ 6.8 -5.6 7.6 -7.2 ^ 8.6 -5.2 10 -5.6 ^ 9 -2.4
fin f smooth 6.4 1.4 5.2 3.6 ^ 6.6 3.6 7 5.6 ^ 8 3.6 9.2 4.4 ^ 8.4 2
fin f smooth 2.6 0.8 2 2.4 ^ 3.2 2.0 3.8 3.0 ^ 4 0.8
fin f smooth 10.6 -2.4 9.6 -5.6 8.4 -7.6 ^ 10.6 -7.4 11.4 -10.2 ^ 12.4 -7.6 14 -8.6 ^ 13.2 -5.4 12.4 -2.8
fin f smooth 15 -2.8 14.6 -6 13.6 -8.8 ^ 15.6 -8.2 17 -10.6 ^ 17.6 -7.6 19.4 -7.6 ^ 17.6 -4.6 17 -2.6
fin f smooth 11 3.4 10 6.6 8.8 8.6 ^ 11 8.4 11.8 11 ^ 12.8 8.2 14.4 9 ^ 13.4 6 12.8 3.6
fin f smooth 15.2 3.6 15 6.8 14.4 9.2 ^ 16.4 8.6 17.6 10.6 ^ 18 7.6 19.6 7.4 ^ 17.8 4.6 16.8 3
fin f smooth 21.4 -1.2 21 -3.6 20.2 -5.6 ^ 22 -5 23.2 -6.6 ^ 23.4 -4.2 24.8 -4.2 ^ 23.2 -2.2 22.6 -1
fin f smooth 26.4 -0.6 26 -2.6 25.4 -4 ^ 27 -3.4 28 -4.4 ^ 28 -2.6 29 -2.4 ^ 27.8 -0.8
fin f smooth 22 1.2 21.8 3.4 21 4.8 ^ 22.6 4.4 23.6 5.6 ^ 23.6 3.4 24.6 3.2 ^ 23.2 1.0
fin f smooth 30.4 -0.4 30.2 -2 29.8 -3 ^ 31.2 -2.4 32 -3 ^ 31.6 -0.4
paint k over line 0.5 9.4 -5 10.8 -7.8
paint k over line 0.5 14.2 -4.6 15.6 -8
paint k over line 0.5 12.2 5.6 11.2 8.4
paint k over line 0.5 16.6 5.6 16 8.4
paint k over line 0.5 7.2 -3.4 7.4 -5.8
paint m line 0.5 10 -4 10.6 4
paint m line 0.5 12.6 -4 13.2 5
paint m line 0.5 15.2 -4 15.8 5
paint m line 0.5 18 -4 18.4 4
paint m line 0.5 21 -3 21.4 3
paint m line 0.5 25 -3 25.2 3
paint m line 0.5 4 -2 4 2
eye 7.2 -0.5
