# Barramundi (Lates calcarifer): a long, flattened sea perch with a pointed head whose forehead
# dips before the humped back, a big mouth reaching behind the eye with a jutting lower jaw, a
# dorsal fin cut almost in two (a tall spiny part and a rounded soft part), a rounded anal fin
# and a big rounded tail; silver with a grey-green back, and an eye that glows amber-red.
name barramundi
date 2026-12-13
palette 141810 5A6450 8A9484 C4CAC2 ECEEE8 6A6E5E 4A5240 E86020 2A2E24 C8C8B8
width 0 0.6 12 0.55 28 0.4
back 0 0.4 0.8 -0.4 2.4 -1.4 4 -1.9 6 -2.8 9 -4.2 12 -4.8 16 -4.6 20 -3.8 24 -2.8 27.5 -2.4
belly 0 0.7 1 1.6 4 2.8 9 3.8 14 4.2 19 3.6 23 2.8 27.5 2.4
fin f along back 9.4 0 10.4 3.8 ^ 12 3.2 14.4 1.6 ^ 15.4 0.6 ^ 16 2.4 19 2.8 ^ 22.6 1.0 ^ 23.4 0
fin f along belly 18 0 19 2.6 ^ 21.6 2.0 ^ 23 0.6 ^ 23.4 0
fin f pair along belly 10 0 11.4 2.0 ^ 12.4 0
fin f tail rounded span 8
pectoral f smooth 6.6 0.6 8.2 0 10.2 0.8 8.4 1.6
paint k line 0.35 0.3 0.7 4.2 0.3
paint k circle 3.6 -0.6 0.75
eye 3.6 -0.6
