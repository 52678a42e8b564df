# Regal angelfish (Pygoplites diacanthus): an oval angelfish with a small snout, long dorsal and
# anal fins rounded at the back and a rounded tail; orange-yellow crossed by eight narrow white
# bars edged in dark blue, slanting back a little, one of them through the eye; the rear of the
# dorsal fin dark blue dotted with yellow, the anal fin striped blue and yellow, the tail yellow.
name regal angelfish
date 2026-12-13
palette 14100A F0A020 F09A2A F4A838 F8C050 F0B030 E8EEFA 101010 2A3A9A FFE080
width 0 0.5 12 0.45 27 0.35
back 0 0.3 1 -0.8 3 -2.9 6 -5.3 10 -6.8 15 -6.8 20 -5.4 24 -3.2 27 -2.1
belly 0 0.7 1.2 1.8 4 3.9 8 5.8 13 6.4 18 5.6 22.5 3.7 27 2.1
fin f along back 7 0 8 2.8 16 3.6 22 3.8 ^ 26 0
fin k along back 16 0 17 3.6 22 3.8 ^ 26 0
fin f rim along belly 13 0 14 3.0 20 3.6 ^ 25.5 0
fin f pair along belly 8 0 10 3.0 ^ 11 0
fin g tail rounded span 9.5
paint k over bar 3.95 5.25 2.95 4.25
paint m over bar 4.30 4.90 3.30 3.90
paint k over bar 7.35 8.65 6.35 7.65
paint m over bar 7.70 8.30 6.70 7.30
paint k over bar 10.75 12.05 9.75 11.05
paint m over bar 11.10 11.70 10.10 10.70
paint k over bar 14.15 15.45 13.15 14.45
paint m over bar 14.50 15.10 13.50 14.10
paint k over bar 17.55 18.85 16.55 17.85
paint m over bar 17.90 18.50 16.90 17.50
paint k over bar 20.95 22.25 19.95 21.25
paint m over bar 21.30 21.90 20.30 20.90
paint k over bar 24.35 25.65 23.35 24.65
paint m over bar 24.70 25.30 23.70 24.30
paint g over circle 19 -9.5 0.5
paint g over circle 22 -9.5 0.5
paint g over circle 20.5 -8 0.5
paint g over circle 23.5 -8 0.5
paint k over line 0.6 14 8.5 24 6.5
paint k over line 0.6 15 10 23 8
pectoral g smooth 6.8 1 9 0.4 10.4 1.4 8.8 2.4
eye 4.2 -2.4
