# Golden perch or yellowbelly (Macquaria ambigua): a deep, compressed native perch with a small
# head, a dished (concave) forehead rising to a humped back, a jutting lower jaw, one long dorsal
# fin with a spiny front and a rounded soft rear, a rounded anal fin and a rounded tail; olive to
# bronze on the back, golden on the flanks and bright yellow on the belly.
name golden perch
date 2026-12-13
palette 1A1608 6A5A22 8E7C34 C8AA4A ECD070 7A6A30 5A4A1C 1A1A10 4A3E18 C8B060
width 0 0.5 12 0.45 28 0.35
back 0 0.2 1.2 -0.9 3 -1.9 5 -3.2 7 -5.0 9.5 -6.6 13 -7.2 18 -6.2 23 -3.8 26.5 -2.5 28 -2.2
belly 0 0.8 ^ 1 1.9 4 3.8 9 5.4 14 5.6 19 4.6 24 3.0 28 2.2
fin f along back 8 0 8.8 2.6 ^ 13 2.4 16 1.6 ^ 17 2.4 21.5 2.4 ^ 24.4 0
fin f along belly 18 0 19 2.8 22 2.4 ^ 23.8 0
fin f pair along belly 8.5 0 10 2.6 ^ 10.8 0
fin f tail rounded span 9.5
pectoral f smooth 5.4 0.8 7.4 0.4 9.6 1.4 7.4 2.2
paint m line 0.3 0.2 0.9 2.2 0.5
eye 3 -1.0
