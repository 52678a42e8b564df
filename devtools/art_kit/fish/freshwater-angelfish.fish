# Freshwater angelfish (Pterophyllum scalare): a small round, very flat body carried between
# enormous swept-back dorsal and anal fins that make the fish taller than it is long, long
# thread-like pelvic fins, a fan tail whose top and bottom rays trail as filaments, silver with
# black vertical bars (one through the red eye, a broad one through the body and into the
# dorsal and anal fins, one at the tail base).
name freshwater angelfish
date 2026-12-13
palette 101010 C0C0B8 D4D4CC E2E2DA EEEEE8 C8C8C0 1A1A1A D82A20 2A2A2A E8E8E4
width 0 0.4 12 0.3 24 0.25
back 0 0.3 0.8 -0.8 2.4 -2.6 5 -4.8 8 -6.2 12 -6.6 16 -5.6 19.5 -3.6 22.5 -2.0 24 -1.6
belly 0 0.8 1.2 2.0 3 3.8 6 5.6 10 6.6 14 6.2 17.5 4.6 21 2.6 24 1.6
fin f along back 5.5 0 9 4.6 14 10 19.8 16 ^ 19.4 10 21 4 ^ 23.4 0
fin f along belly 7.5 0 10.5 4.6 15 10 19.8 15 ^ 19.2 9 20.8 4 ^ 23.4 0
fin g pair line 0.8:0.5 6.8 5.4 7.4 11 8.2 18
fin f tail emarginate span 11 fork 1.4
fin f line 0.45:0.3 32 -5.2 35.2 -7.2
fin f line 0.45:0.3 32 5.2 35.2 7.2
paint m over poly 2.2 -8 3.6 -8 4.6 8 3.2 8
paint m over poly 9.8 -24 12.4 -24 13 24 10.4 24
paint m over poly 17.2 -24 18.4 -24 19.2 24 18 24
paint m over poly 22.6 -4 23.8 -4 23.8 4 22.6 4
eye 3.4 -1.5
