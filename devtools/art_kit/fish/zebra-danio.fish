# Zebra danio (Danio rerio): a small, slim, torpedo-shaped minnow with a pointed head and two
# pairs of tiny barbels, its sides striped lengthwise with five dark blue stripes and gold-cream
# stripes between them, the stripes running on into the forked tail and the anal fin; a small
# dorsal fin set well back.
name zebra danio
date 2026-12-13
palette 0A0E1C A89858 D8C890 E8DCA8 F0ECD8 D8D0A8 24388E 101010 2A3A90 F0E8C0
width 0 0.5 12 0.5 28 0.35
back 0 0.2 1 -1.1 3 -2.2 7 -3.1 12 -3.4 17 -3.1 22 -2.2 26 -1.5 28 -1.4
belly 0 0.5 1 1.3 4 2.6 9 3.4 14 3.4 19 2.6 24 1.7 28 1.4
fin f along back 14.4 0 15.4 2.2 ^ 17.6 1.2 ^ 18.2 0
fin f along belly 15.4 0 16.4 2.2 ^ 20.2 1.0 ^ 20.8 0
fin f pair along belly 10 0 11.4 1.6 ^ 12 0
fin f tail forked span 9.5 fork 3.4
fin g line 0.3 0.3 0.6 -0.5 1.2
pectoral f smooth 4 0.6 5.6 0.3 7.2 1.0 5.6 1.4
paint m line 0.8:0.6 3.4 -1.5 10 -1.6 18 -1.4 24 -0.8 28 -0.6
paint m over line 0.8:0.6 4.4 0.5 14 0.5 24 0.3 31.4 0
paint m line 0.8:0.6 7 2.5 12 2.6 17 2.0 21 1.4 27 0.7
paint m over line 0.5 17 2.8 20 4.0
paint m over line 0.5 30 -1.6 33.6 -3.6
paint m over line 0.5 30 1.6 33.6 3.6
eye 2.6 -0.6
