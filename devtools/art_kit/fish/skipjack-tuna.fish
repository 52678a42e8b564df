# Skipjack tuna (Katsuwonus pelamis): a plump torpedo, deepest a third of the way back, with a
# pointed snout, a dark purplish-blue back, silver flanks and belly, and four or five dark
# stripes running along the lower flank and belly. A spiny first dorsal that is tall in front
# and slopes down almost to the small second dorsal, a small anal fin, dorsal and anal finlets,
# short pectorals, a keeled pencil-thin tail stalk and a stiff lunate tail.
name skipjack tuna
date 2026-12-13
palette 060814 2A2A5A 3E4A7A C0C6D6 E6EAF0 2A3058 2A3050 FEF3C0 4A5478 9AA2BC
width 0 0.8 10 0.85 28 0.5
back 0 0.3 1 -1.3 3 -3.0 6 -4.4 10 -5.1 14 -4.9 19 -3.8 24 -2.0 27.5 -0.9 29 -0.7
belly 0 0.6 1.5 1.9 4 3.5 8 4.7 12 4.9 17 4.1 22 2.4 26 1.0 29 0.7
fin f along back 8.5 0 9.3 3.4 ^ 11.5 2.2 14.5 1.0 16.5 0.4 ^ 17 0
fin f along back 17.4 0 18.2 2.6 ^ 19.6 0.7 ^ 20 0
fin f along belly 18.6 0 19.4 2.4 ^ 20.8 0.7 ^ 21.2 0
finlets k back 20.6 27.6 7 0.9
finlets k belly 21.8 27.6 6 0.9
fin f pair along belly 9.5 0 11 1.6 ^ 11.6 0
fin f tail lunate span 15 length 5 fork 2.6
pectoral f smooth 6.4 -0.6 8.6 -1.0 11.4 -0.2 8.6 0.4
paint g ellipse 28.4 0 1.3 0.35
paint m line 0.8:0.6 6 1.5 14 1.6 20 1.3 26 0.5
paint m line 0.8:0.6 8 3.5 15 3.5 20 2.6 24 1.5
eye 3.2 -0.8
