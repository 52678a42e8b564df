# Moorish idol (Zanclus cornutus): a tall, flat, disc-shaped reef fish with a long tubular snout,
# a steep forehead, a high sickle dorsal fin drawn out into a long white streamer, a swept-back
# anal fin and a small forked black tail edged in white; white and yellow with two broad black
# bands, one through the eye and one over the rear body into the dorsal and anal fins.
name Moorish idol
date 2026-12-13
palette 101010 F4EEDC F4D840 F6F2E6 FAF6EC F2ECD8 141414 F0F0E8 1A1A1A FFF8E8
width 0 0.35 12 0.3 28 0.25
bands 0.01 0.02 0.6
back 0 0.2 0.4 -0.5 2.6 -0.9 3.6 -2.0 5 -4.8 7 -7.4 9.5 -9.0 13 -8.4 17 -6.4 21 -4.0 24 -2.2 26.5 -1.4
belly 0 0.4 0.5 0.8 2.6 1.2 4 2.6 6 5.0 9 7.2 12 7.8 16 6.6 20 4.2 23.5 2.2 26.5 1.4
fin f along back 9 0 10.2 9.0 ^ 13.4 6.6 18 3.4 ^ 23.6 0.6 ^ 24.2 0
fin f along belly 11.4 0 12.8 7.0 ^ 16.4 5.2 20 2.4 ^ 23.4 0.6 ^ 23.8 0
fin k pair along belly 7 0 8.4 2.8 ^ 9.4 0
fin g line 0.7:0.35 10.2 -17.6 14 -19 19.4 -18.6 25.4 -16.4 30.6 -12.6
fin k tail forked span 9 fork 2.4
paint u smooth 10 -9.5 15 -8.8 19 -6 16 -0.5 11 -1
paint u behind 22.4 -6 22.4 6
paint m over bar 3.8 8.6 5.2 10.2
paint m over bar 15.6 19.6 16.6 21.4
paint g line 0.5 15.2 -9 16.3 9
paint g line 0.5 20 -9 21.8 9
paint m line 0.5 24.6 -4 24.6 4
paint g over line 0.6 32.2 -4.8 31.6 0 32.2 4.8
eye 4.8 -2.4
