# Betta (Betta splendens, a male): a small slim fish with an upturned mouth swamped by huge
# flowing fins: a tall dorsal sweeping back over the tail, a long deep anal fin, long thin
# pelvic fins and a broad rounded fan of a tail; deep red with a blue sheen on the fins.
name betta
date 2026-12-13
palette 1A0410 A01830 B82038 C02A40 C83848 B01E40 3A3AB0 101010 2A2A90 E05070
width 0 0.55 10 0.55 17 0.35
back 0 -0.6 1 -1.7 3 -2.8 7 -3.4 11 -3.0 15 -2.2 17.5 -1.8
belly 0 -0.4 1 0.8 3.5 2.3 7 3.2 11 3.0 15 2.3 17.5 1.8
fin f rim tail rounded span 20
fin f rim along back 9.5 0 11 3.4 16 6.4 21 7.6 ^ 20 3.2 ^ 17.5 0
fin f rim along belly 6 0 7.5 2.6 12 5.6 18 8.2 23 9.4 ^ 20 4.2 ^ 17.5 0
fin f pair line 0.5:0.3 5.4 2.4 7.2 5.6 8.2 8.4
paint m over line 0.5 19 -1 26 -4.5 31 -6
paint m over line 0.5 19 0.8 26 3.4 32 4.4
paint m over line 0.5 19 0 27 0 32.5 0
eye 2.6 -0.9
