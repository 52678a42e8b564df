# Lyretail anthias (Pseudanthias squamipinnis, a male): a slender oval basslet with a small
# pointed head, a long dorsal fin whose third spine trails as a filament, a deeply lunate lyre
# of a tail with streaming lobes, and long pelvic fins; orange-pink with magenta fins, a violet
# streak from the eye to the pectoral and a red patch on the pectoral fin.
name lyretail anthias
date 2026-12-13
palette 1A0810 E86A50 F07A5A F48C6A F8A080 E8607A B84AA0 101010 D03A6A F8B0C0
width 0 0.55 12 0.5 26 0.35
back 0 0.2 1 -1.2 3 -2.7 6 -3.9 10 -4.6 14 -4.7 18 -4.1 22 -2.9 25.5 -2.0
belly 0 0.6 1 1.6 4 3.1 8 4.1 13 4.3 18 3.5 22 2.4 25.5 2.0
fin f along back 6.5 0 7.5 2.4 18 2.6 21 3.0 ^ 23.6 0
fin f line 0.5:0.3 9 -4.8 10 -8.6 11.8 -11.2
fin f along belly 15 0 16 2.6 20 2.8 ^ 22.8 0
fin m pair line 0.8:0.3 8.5 3.6 10.4 6.6 12.2 8.4
fin f tail lunate span 15 fork 6.5
paint m line 0.6 3.8 0.4 5.4 1.6 6.8 2.0
paint k line 0.5 0.3 0.4 2.6 0.6
pectoral k smooth 7.6 0.6 10 0 12.2 1.2 10 2.2
eye 3.6 -1.2
