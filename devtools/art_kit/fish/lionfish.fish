# Red lionfish (Pterois volitans): an oval, flat scorpionfish with a big head, fleshy tentacles
# over the eyes, a crest of long separate venomous dorsal spines, a rounded soft dorsal, anal and
# tail fin spotted with dark dots, long pelvics and huge fan-like pectoral fins of banded rays
# spread below and behind; cream, banded all over with broad maroon-red stripes.
# Drawn sturdy for its small size: a membrane joins the spines low down and they stand free only
# near their tips, the spines are 1.4 to 2 art pixels wide and the fan's rays 1.2, each spine has
# one broad band, and the fan's rim is scalloped rather than spiked, so a tilted or turning fish
# keeps its spines and fans whole.
name red lionfish
date 2026-12-13
palette 2A0C0A D8B4A4 F0E0D0 F4E8DC F8F0E8 E8D8C8 9A2A20 1A1010 8A2A20 F8EEE4
width 0 0.55 14 0.5 28 0.35
back 0 0.6 1 -0.8 3 -2.8 6 -4.4 10 -5.2 15 -5.0 20 -3.8 24 -2.6 27 -2.0
belly 0 1.2 1 2.2 4 3.8 8 4.8 13 4.8 18 4.0 23 2.6 27 2.0
fin f along back 5.2 0 6.2 3.4 7.6 2.4 8.8 3.8 10 2.8 11.2 3.8 12.4 2.8 13.6 3.4 14.8 2.2 15.8 2.0 16.8 0
fin f line 2.0:1.4 6.2 -6 5.6 -10 5.8 -13.2
fin f line 2.0:1.4 8.8 -7 8.6 -11 9.0 -14.8
fin f line 2.0:1.4 11.2 -7 11.6 -11 12.4 -14.8
fin f line 2.0:1.4 13.6 -6.6 14.4 -10 15.6 -13.2
fin f line 2.0:1.4 15.6 -6 16.6 -8.4 18.0 -10.4
fin f pair smooth 9 3.6 12 6.6 15 11.6 ^ 12.6 11.6 10.4 7
fin f pair smooth 8.4 0.6 12 2.6 15 9 16.6 12.6 ^ 19 11.4 21 12.8 ^ 23 10.6 25 11.2 ^ 26.4 8.8 28.4 8.4 ^ 28 6.2 29.4 4.6 ^ 22 2.6 16 0.8
paint k over line 1.2 10 2.6 13.4 7.4 16.6 12.2
paint k over line 1.2 11.4 2.4 17 7 21 12.4
paint k over line 1.2 12.6 2.2 20 6.4 25 11
paint k over line 1.2 14 2 22 5 28.2 8.2
fin f along back 16.0 0 17.4 3.0 21 3.2 ^ 24.6 1.0 ^ 25.2 0
fin f along belly 17.6 0 18.6 3.2 ^ 22 2.4 ^ 24 1.0 ^ 24.4 0
fin f tail rounded span 8
fin f line 1.2:1.0 3.4 -2.6 3.0 -4.0 3.6 -5.0
paint k over line 1.6 5 -11 17 -11
paint m line 1.2 2 -6 1.6 0 2 6
paint m line 1.2 4.5 -6 4.8 0 5.2 6
paint m line 1.2 7.5 -8 7 0 7.5 8
paint m line 1.2 10 -8 9.6 0 10 8
paint m line 1.2 12.5 -8 12 0 12.5 8
paint m line 1.2 15 -8 14.6 0 15 8
paint m line 1.2 17.5 -8 17 0 17.5 8
paint m line 1.2 20 -8 19.6 0 20 8
paint m line 1.2 22.5 -8 22 0 22.5 8
paint m line 1.2 25 -8 24.8 0 25 8
paint k over circle 19 -6.5 0.7
paint k over circle 22 -5.5 0.7
paint k over circle 20 5.5 0.7
paint k over circle 29 -2.5 0.7
paint k over circle 31 0.5 0.7
paint k over circle 29 2.5 0.7
paint k over circle 32 -2.5 0.7
eye 3.6 -1.6
