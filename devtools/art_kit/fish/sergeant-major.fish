# Indo-Pacific sergeant (Abudefduf vaigiensis): an oval, flat damselfish with a small mouth, a
# long dorsal fin angled at the rear, a matching anal fin and a forked tail with rounded lobes;
# silvery white with a yellow back and five black bars from the back down the sides, the last
# on the tail stalk.
name Indo-Pacific sergeant
date 2026-12-13
palette 101814 E0D060 D0D6C8 DCE0DC EEF0EE B8C0B0 1A1E22 101010 3A4044 E0E4D8
width 0 0.45 12 0.4 28 0.3
bands 0.22 0.46 0.72
back 0 0.2 1 -1.3 3 -3.5 6 -5.5 10 -6.5 14 -6.5 18 -5.5 22 -3.7 25 -2.3 27.5 -1.8
belly 0 0.7 1.5 2.0 4 3.8 8 5.3 13 5.7 18 4.8 22 3.3 25 2.1 27.5 1.8
fin f along back 6.5 0 7.5 2.0 15 2.2 ^ 19.6 3.6 ^ 24 1.0 ^ 25.2 0
fin f along belly 15 0 16 2.2 19.6 3.4 ^ 23.6 1.0 ^ 24.6 0
fin f pair along belly 9 0 10.6 2.6 ^ 11.6 0
fin f tail forked span 11.5 fork 2.6
pectoral f smooth 6.4 0.2 8.4 -0.4 10.4 0.8 8.4 1.4
paint m over poly 7.2 -10 8.8 -10 8.4 4 7.4 4
paint m over poly 11.6 -10 13.2 -10 12.8 4.5 11.8 4.5
paint m over poly 16 -10 17.6 -10 17.2 4 16.2 4
paint m over poly 20.2 -10 21.8 -10 21.4 3.4 20.4 3.4
paint m poly 24.4 -10 25.8 -10 25.6 10 24.6 10
eye 3.4 -1.6
