# Mahi-mahi (Coryphaena hippurus, a bull): a long, tapering fish with a tall, almost square
# forehead, one dorsal fin running from the head to the tail, a long anal fin and a deeply forked
# tail; blue-green above, brilliant gold on the sides and yellow below, flecked with blue spots,
# with a blue dorsal fin and a yellow-green tail.
name mahi-mahi
date 2026-12-13
palette 0A1A14 1E8A7A 3AB07A E8C840 F4E070 2A6AB0 2A70C8 101010 1A5AA0 D8D850
width 0 0.5 12 0.45 28 0.35
bands 0.22 0.42 0.7
back 0 0.8 0.5 -0.6 1.1 -2.8 1.9 -4.9 3.2 -5.8 6 -5.9 10 -5.3 15 -4.3 20 -3.0 25 -1.6 28.5 -0.8
belly 0 1.0 1 2.0 3 3.0 7 3.6 12 3.6 17 3.0 22 2.0 26 1.0 28.5 0.8
fin f along back 2.4 0 3 3.2 ^ 8 2.6 15 2.2 22 1.6 ^ 26.6 0.8 ^ 27.2 0
fin f along belly 14 0 15 2.0 ^ 21 1.4 ^ 26.4 0.6 ^ 26.8 0
fin f pair along belly 6 0 7.4 2.0 ^ 8.4 0
fin g tail forked span 14 fork 3
pectoral f smooth 4.6 1.2 6.4 0.6 9 1.2 6.6 1.8
paint k line 0.4 0 0.9 2.2 1.2
paint m circle 7 -1.5 0.4
paint m circle 9 0.5 0.4
paint m circle 10 -2.5 0.4
paint m circle 12 -0.5 0.4
paint m circle 13 1.5 0.4
paint m circle 14 -2.5 0.4
paint m circle 16 -0.5 0.4
paint m circle 18 -1.5 0.4
paint m circle 19 0.5 0.4
paint m circle 21 -1.5 0.4
paint m circle 23 -0.5 0.4
paint m circle 5 0.5 0.4
eye 2.4 -0.6
