# Coelacanth (Latimeria chalumnae): a big, heavy, steel-blue fish with irregular white blotches, a
# glowing eye, fleshy lobed pectoral, pelvic, second dorsal and anal fins like stubby limbs, a fan
# of a first dorsal fin and a broad three-lobed tail with a small middle lobe.
name coelacanth
date 2026-12-13
palette 0A1020 2E4470 3A5282 44608E 5A74A0 2A3E68 E8EEF4 E0D878 1E2E50 7A8EB4
width 0 0.7 14 0.65 26 0.45
back 0 0.3 1 -1.8 3.5 -3.8 8 -5.2 13 -5.6 18 -5.0 22 -3.6 25.5 -2.6
belly 0 1.0 1.5 2.6 5 4.2 10 5.2 15 5.2 20 4.0 25.5 2.6
fin f along back 9 0 9.6 4.6 ^ 11.2 4.8 ^ 12.6 0
fin f along back 17.4 0 18.6 2.2 20.8 3.6 ^ 21.8 1.2 ^ 21.4 0
fin f along belly 18.4 0 19.6 2.2 21.8 3.4 ^ 22.6 1.0 ^ 22.2 0
fin f pair along belly 12 0 13.4 2.6 15.6 3.6 ^ 16 1.0 ^ 15.6 0
fin f pair smooth 6 3 8 2.4 10.4 4.4 10.4 6.6 ^ 8.4 5.8
fin f smooth 24.6 -2.4 26.4 -5.4 28.4 -6.6 ^ 30.4 -4.8 31.4 -1.2 ^ 33.6 -0.7 35 0 ^ 33.6 0.7 31.4 1.2 ^ 30.4 4.8 28.4 6.6 ^ 26.4 5.4 24.6 2.4
paint m smooth 9 -2 11 -2.6 11.4 -1 9.6 -0.6
paint m smooth 14 0.2 16 -0.4 16.4 1.4 14.6 1.8
paint m smooth 18 -3 20 -3.4 20.2 -1.8 18.4 -1.6
paint m smooth 5 1.8 7 1.4 7.4 2.8 5.6 3.2
paint m smooth 21.6 0.4 23.4 0 23.6 1.4 22 1.6
paint m smooth 13 -4.2 14.6 -4.6 15 -3.2 13.4 -3
eye 3.8 -1.5
