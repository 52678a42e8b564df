# Bluespine unicornfish (Naso unicornis): an elongate olive-grey surgeonfish with a short horn
# jutting forward from the forehead, two blue keeled spines on the tail stalk, long low dorsal
# and anal fins, and a nearly straight-edged tail with streaming filament tips.
name bluespine unicornfish
date 2026-12-13
palette 10181E 6A7E88 7A8E98 8A9EA8 A8B8C0 5A6E78 3A9AE0 101010 2A80D0 B8C8D0
width 0 0.5 12 0.45 27 0.35
back 1.2 1.0 1.5 -0.4 2.6 -1.9 3.4 -2.9 ^ 0.6 -3.9 ^ 0.3 -4.5 ^ 3.2 -4.9 5.5 -5.4 9 -6.0 15 -5.9 20 -4.6 24.5 -2.6 27.5 -1.5
belly 1.2 1.0 2.2 2.4 5 4.2 9 5.4 14 5.6 19 4.6 23.5 2.9 27.5 1.5
fin f rim along back 6.2 0 7.2 2.2 22 2.2 ^ 26.5 0
fin f rim along belly 13 0 14 2.0 22.5 2.0 ^ 26 0
fin f pair along belly 8.5 0 10 2.0 ^ 10.8 0
fin f tail emarginate span 9.5 length 4.6 fork 1.4
fin f line 0.45:0.3 31.4 -4.4 33.4 -5.2 35.3 -5.4
fin f line 0.45:0.3 31.4 4.4 33.4 5.2 35.3 5.4
paint m ellipse 24.6 0.3 0.9 0.6
paint m ellipse 26.6 0.3 0.8 0.55
eye 5.6 -2.6
