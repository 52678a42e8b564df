# Sixline wrasse (Pseudocheilinus hexataenia): a small slim wrasse with a pointed snout, long low
# dorsal and anal fins and a rounded tail; violet-blue with six thin orange stripes from the head
# to the tail stalk (drawn as four, all the game's size can hold), a green tail with a small black
# eyespot at the top of its base, and blue-green fins.
name sixline wrasse
date 2026-12-13
palette 0A0A1A 4A5AC0 5A6ACA 6A7AD0 7A8AD6 3A8A80 F0A030 101010 141414 6ABA90
width 0 0.55 12 0.55 27 0.35
back 0 0 1 -1.3 3 -2.8 7 -4.2 12 -4.7 18 -4.4 23 -3.2 27.5 -2.0
belly 0 0.5 1 1.4 4 3.0 9 3.9 15 3.9 20 3.2 27.5 2.0
fin f along back 7 0 8 1.6 24 1.8 ^ 26.6 0
fin f along belly 15 0 16 1.6 24 1.8 ^ 26.4 0
fin f pair along belly 9 0 10.6 2.0 ^ 11.4 0
fin g tail rounded span 8.5
paint m line 0.55 4.5 -3.5 27 -3.5
paint m line 0.55 2 -1.5 28 -1.5
paint m line 0.55 2.5 0.5 28 0.5
paint m line 0.55 5 2.5 25 2.5
paint k circle 27 -1.5 0.7
pectoral f smooth 6.4 0.6 8.4 0.2 9.6 1.2 8.2 2
eye 3 -0.8
