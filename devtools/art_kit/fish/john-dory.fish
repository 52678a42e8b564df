# John Dory (Zeus faber): a tall, paper-thin oval fish with a huge head, a big upward-angled
# mouth, long dorsal spines trailing filaments, long pelvic fins, a small rounded tail, olive-grey
# and gold, with a black thumbprint spot ringed in pale gold in the middle of its side.
name John Dory
date 2026-12-13
palette 1A1810 8A8868 A8A688 C8C4A8 E4E0CC 8A8260 1A1A14 D8B030 4A4634 D0C8A8
width 0 0.3 14 0.25 28 0.2
back 0 -1.4 1.5 -3.0 3 -5.5 5 -8.4 7.5 -10.3 11 -11 15 -10.2 20 -7.6 24 -4.2 27.5 -1.8 28.5 -1.5
belly 0 -1.0 1.5 0.8 4 4.5 7 8.5 11 10.5 15 10.2 20 7.5 24 4.0 27.5 1.8 28.5 1.5
fin f along back 7 0 7.6 7.5 ^ 8.8 3.4 ^ 9.6 8.5 ^ 10.8 3.6 ^ 11.8 8 ^ 13 3.4 ^ 14 7 ^ 15.2 3 ^ 16 5.5 ^ 17 0
fin f along back 18 0 19 3.2 24 2.6 ^ 27 0
fin f along belly 15 0 16 2.6 24 2.2 ^ 27 0
fin f pair along belly 9 0 11 7.5 ^ 12.6 0
fin f tail rounded span 8
paint g circle 14 0.5 2.6
paint m circle 14 0.5 1.9
paint k line 0.4 0.2 -1.2 3 -0.6 5 0.6
eye 5.8 -3.6
