# Yellow boxfish (Ostracion cubicus, young): a little box of a fish in a stiff squared shell, flat
# above and below, with a blunt face, small pursed mouth, big eyes, small rounded dorsal and anal
# fins set far back, a thin tail stalk out of the back of the box and a rounded fan tail; bright
# yellow with round black spots.
name yellow boxfish
date 2026-12-13
palette 2A2008 F8D020 FADA30 FBE048 FCE870 F0C020 181818 101010 2A2A2A FFF0A0
width 0 1.0 20 1.0 26 0.6
thick 5
back 0 0.6 0.4 -1.6 1.4 -3.6 3 -4.8 6 -5.2 12 -5.4 18 -5.2 21.5 -4.6 23.4 -3.2 24.8 -1.6 27 -1.4
belly 0 1.4 0.6 3.0 2 4.4 5 5.0 12 5.2 18 5.0 21.5 4.2 23.4 2.8 24.8 1.6 27 1.4
fin f along back 19.6 0 20.6 2.2 ^ 22.6 1.2 ^ 23.2 0
fin f along belly 20 0 21 2.0 ^ 22.8 1.0 ^ 23.4 0
fin f tail rounded span 9 length 7
pectoral f smooth 7 0 8 -0.8 9.8 -0.2 8.2 0.8
paint k line 0.4 0 1.0 0.8 1.2
paint m circle 3 0.5 0.45
paint m circle 6 -3.5 0.45
paint m circle 7 2.5 0.45
paint m circle 9 -1.5 0.45
paint m circle 10 -4.5 0.45
paint m circle 11 0.5 0.45
paint m circle 11 3.5 0.45
paint m circle 13 -2.5 0.45
paint m circle 14 -4.5 0.45
paint m circle 15 0.5 0.45
paint m circle 15 3.5 0.45
paint m circle 17 -2.5 0.45
paint m circle 18 -4.5 0.45
paint m circle 19 0.5 0.45
paint m circle 19 3.5 0.45
paint m circle 21 -2.5 0.45
paint m circle 5 4.5 0.45
paint m over circle 30 -1.5 0.45
paint m over circle 30 1.5 0.45
eye 4 -2.4
