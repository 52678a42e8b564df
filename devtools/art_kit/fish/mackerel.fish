# Atlantic mackerel (Scomber scombrus): a slim, pointed spindle with a small spiny first dorsal
# fin far apart from the small second dorsal, five finlets above and below the thin tail stalk,
# a small deeply forked tail with keels; green-blue back crossed by dark wavy bars down to the
# middle of the side, and plain silver-white below.
name Atlantic mackerel
date 2026-12-13
palette 0A1418 3A8890 5AA0A8 C8D4D8 EEF2F2 4A6470 0C161C 101010 3A5058 B8C8CC
width 0 0.7 12 0.75 26 0.5
bands 0.3 0.5 0.72
back 0 0.2 1 -0.9 3 -2.0 7 -3.0 12 -3.3 17 -3.0 22 -2.0 26 -1.0 29 -0.5
belly 0 0.4 1 1.0 3 1.9 8 2.8 13 3.0 18 2.6 22 1.8 26 0.9 29 0.5
fin f along back 8.5 0 9.2 2.6 ^ 12.8 0.6 ^ 13.4 0
fin f along back 17 0 17.8 1.8 ^ 19.4 0.4 ^ 19.8 0
fin f along belly 17.6 0 18.4 1.6 ^ 19.8 0.4 ^ 20.2 0
finlets f back 20.4 28 5 1.1
finlets f belly 20.8 28 5 1.1
fin f pair along belly 8 0 9 1.2 ^ 10 0
fin f tail forked span 10.5 fork 2.4
pectoral f smooth 5.4 0 7 -0.6 9.6 -0.2 7.4 0.6
paint g ellipse 28.2 0 1.2 0.6
paint m line 0.8 6 -3.6 6.6 -2.4 6.2 -1.2 6.8 -0.4
paint m line 0.8 8 -3.6 8.6 -2.4 8.2 -1.2 8.8 -0.4
paint m line 0.8 10 -3.6 10.6 -2.4 10.2 -1.2 10.8 -0.4
paint m line 0.8 12 -3.6 12.6 -2.4 12.2 -1.2 12.8 -0.4
paint m line 0.8 14 -3.6 14.6 -2.4 14.2 -1.2 14.8 -0.4
paint m line 0.8 16 -3.6 16.6 -2.4 16.2 -1.2 16.8 -0.4
paint m line 0.8 18 -3.6 18.6 -2.4 18.2 -1.2 18.8 -0.4
paint m line 0.8 20 -3.6 20.6 -2.4 20.2 -1.2 20.8 -0.4
paint m line 0.8 22 -3.6 22.6 -2.4 22.2 -1.2 22.8 -0.4
paint m line 0.8 24 -3.6 24.6 -2.4 24.2 -1.2
eye 2.6 -0.6
