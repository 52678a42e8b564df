# Wahoo (Acanthocybium solandri): a very long, slim, round-bodied mackerel with a long pointed
# beak of a snout, an iridescent deep-blue back, silvery sides crossed by 25 to 30 narrow cobalt
# tiger bars, a long low even first dorsal fin starting just behind the head, a small curved
# second dorsal and anal fin, eight or nine finlets above and below, a keeled stalk and a
# thin lunate tail.
name wahoo
date 2026-12-13
palette 06101A 1E4A78 4A7EA8 B8C8D8 E8EEF4 2A4A70 1A2E5A 101010 3A5A80 A0B8D0
width 0 0.6 12 0.7 28 0.45
back 0 0.1 ^ 2 -0.7 5 -1.6 9 -2.4 14 -2.8 19 -2.6 24 -1.6 27.5 -0.9 29 -0.6
belly 0 0.3 ^ 2.5 0.9 6 1.7 11 2.3 16 2.4 21 1.9 25.5 1.1 29 0.6
fin f along back 7 0 7.6 1.8 ^ 9 1.4 16 1.2 18.6 0.6 ^ 19 0
fin f along back 19.4 0 20.2 1.9 ^ 21.6 0.6 ^ 22 0
fin f along belly 20 0 20.8 1.8 ^ 22.2 0.5 ^ 22.6 0
finlets f back 22.4 28 8 0.7
finlets f belly 23 28 7 0.7
fin f pair along belly 11 0 12.2 1.0 ^ 12.8 0
fin f tail lunate span 11 length 5 fork 2.4
pectoral f smooth 5.4 -0.2 7.2 -0.5 9.4 0.1 7.2 0.5
paint g ellipse 28.4 0 1.2 0.3
paint m poly 8.6 -6 9.4 -6 9.4 0.8 8.6 0.8
paint m poly 10.6 -6 11.4 -6 11.4 1.2 10.6 1.2
paint m poly 12.6 -6 13.4 -6 13.4 1.3 12.6 1.3
paint m poly 14.6 -6 15.4 -6 15.4 1.3 14.6 1.3
paint m poly 16.6 -6 17.4 -6 17.4 1.2 16.6 1.2
paint m poly 18.6 -6 19.4 -6 19.4 1.1 18.6 1.1
paint m poly 20.6 -6 21.4 -6 21.4 0.9 20.6 0.9
paint m poly 22.6 -6 23.4 -6 23.4 0.7 22.6 0.7
paint m poly 24.6 -6 25.4 -6 25.4 0.5 24.6 0.5
paint m poly 26.6 -6 27.4 -6 27.4 0.3 26.6 0.3
eye 3.6 -0.4
