# Australasian snapper (Pagrus auratus): a deep, oval sea bream with a steep head that grows a
# bump on the forehead and thick lips, one long spiny-then-soft dorsal fin, long pointed
# pectorals, a forked tail; pink-red to copper above, silvery pink below, with small bright blue
# spots scattered over the upper sides.
name Australasian snapper
date 2026-12-13
palette 2A0E10 C8555A D97A70 E8A89A F4D8CC D8707A 5FB8E8 1A1010 C04A58 F0B0A8
width 0 0.5 12 0.45 28 0.35
back 0 0.6 0.8 -0.6 2.2 -2.6 3.4 -4.6 4.8 -5.6 6.5 -6.0 9 -6.4 13 -6.6 17 -6.0 21 -4.2 25 -2.3 28 -1.5
belly 0 0.8 0.8 1.6 3 3.2 7 4.8 12 5.4 16 5.2 20 4.0 24 2.4 28 1.5
fin f along back 8 0 8.8 3.2 ^ 14 2.6 16 2.4 ^ 20.5 2.0 ^ 24.2 0
fin f along belly 17.5 0 18.6 3.0 ^ 22.6 1.2 ^ 24 0
fin f pair along belly 8.5 0 10 2.6 ^ 11.6 0
# The forked tail by hand: lobes a little short of the canvas's reach and ending blunt, two
# pixels wide, so their tips hold steady while the tail beats.
fin f smooth 27.2 -1.2 28 -1.6 29.8 -2.8 31.5 -4.3 32.4 -5.1 33.1 -5.2 33.8 -4.1 ^ 32.6 -2.2 31.4 0 ^ 32.6 2.2 33.8 4.1 ^ 33.1 5.2 32.4 5.1 31.5 4.3 29.8 2.8 28 1.6 27.2 1.2
pectoral f smooth 7.4 0.6 10 -0.2 16.4 0.8 ^ 10.4 1.6
paint k line 0.4 0.4 0.9 2.2 1.3
paint m circle 6 -3.5 0.5
paint m circle 8 -4.5 0.5
paint m circle 9 -2.5 0.5
paint m circle 11 -5.5 0.5
paint m circle 12 -3.5 0.5
paint m circle 14 -4.5 0.5
paint m circle 15 -2.5 0.5
paint m circle 17 -4.5 0.5
paint m circle 18 -2.5 0.5
paint m circle 20 -3.5 0.5
paint m circle 21 -1.5 0.5
paint m circle 23 -2.5 0.5
paint m circle 12 -1.5 0.5
eye 3.8 -1.9
