# Black dragonfish (Idiacanthus atlanticus, a female): an eel-like, scaleless black deep-sea fish
# with a big fanged mouth, a small eye with a light organ behind it, a long barbel hanging from
# the chin and ending in a glowing bulb, long dorsal and anal fins set far back opposite each
# other, a small forked tail, and rows of glowing photophores along the belly.
name black dragonfish
date 2026-12-13
palette 020204 141418 18181C 1C1C22 202028 101014 5AFFC8 2A1A1A 5AFFC8 3A3A4C
width 0 0.6 16 0.6 30 0.4
back 0 -0.2 1 -1.1 3 -1.7 8 -1.9 16 -1.8 24 -1.5 29 -0.9 30.5 -0.6
belly 0 0.5 1 1.1 3 1.6 8 1.9 16 1.8 24 1.5 29 0.9 30.5 0.6
fin f along back 20 0 21 1.3 28.5 1.1 ^ 30 0
fin f along belly 19 0 20 1.3 28.5 1.1 ^ 30 0
fin f tail forked span 4.4 fork 1.4
fin g line 0.8:0.6 2.2 1.4 3.4 5 5.6 9 5 12.4
fin k circle 4.8 13.2 1.0
paint g line 0.4 0 0.4 3 0.6
eye 2 -0.6
decal m 4 -0.5
decal m 5 1.0
decal m 7 1.0
decal m 9 1.0
decal m 11 1.0
decal m 13 1.0
decal m 15 1.0
decal m 17 1.0
decal m 19 1.0
decal m 21 1.0
decal m 23 1.0
decal m 8 0
decal m 12 0
decal m 16 0
decal m 20 0
