# Firefish (Nemateleotris magnifica): a slim dartfish with a blunt head, a large eye, a very tall
# flag of a first dorsal fin held upright, long low second dorsal and anal fins and a rounded
# tail; a yellow face, a pearly white front that flushes orange and then deep red towards the
# tail, and red fins edged and barred with dark red.
name firefish
date 2026-12-13
palette 1A0A0A F0E8D8 F4ECDE F8F0E4 FAF4EA E84A2A F0C840 101010 7A1018 F88A5A
width 0 0.6 14 0.55 27 0.35
back 0 -0.2 0.4 -1.1 1.6 -2.0 3.6 -2.6 6 -2.9 10 -3.0 16 -2.8 22 -2.2 27.5 -1.6
belly 0 0.3 0.4 1.1 1.8 2.1 4.5 2.8 9 3.0 15 2.9 21 2.4 27.5 1.6
fin g poly 6 -2.4 8.6 -13 9.8 -12.4 9.4 -2.6
fin f rim along back 12.5 0 13.5 2.4 24 2.6 ^ 26.5 0
fin f rim along belly 13 0 14 2.2 24 2.4 ^ 26.5 0
fin f pair line 0.8:0.4 8 2.6 9.6 4.6 10.6 5.6
fin f rim tail rounded span 7.5
paint g behind 17 -6 19 6
paint f behind 22 -6 23 6
paint k behind 26 -6 26 6
paint m ahead 5 -6 5.6 0 5 6
paint k over line 0.5 9.2 -12.4 8.8 -10
pectoral f smooth 5.4 0.4 7.4 -0.2 8.8 0.8 7.2 1.6
eye 3.4 -0.8
