# Swordfish (Xiphias gladius): a heavy round-bodied billfish whose upper jaw is a long flat
# sword, a third of its length; a tall rigid sickle of a first dorsal fin set just behind the
# head, long sickle pectorals low on the body, no pelvic fins, a tiny second dorsal and anal
# fin near the tail, one big keel on the stalk and a huge lunate tail. Dark bronze-purple above,
# fading to pale below, with a big blue eye.
name swordfish
date 2026-12-13
palette 0A080C 3A3040 5A5060 9A94A4 D8D4DC 3A3444 2A2430 2A4A9A 4A4454 6A6272
width 0 0.9 9 0.8 12 0.65 28 0.5
back 0 -0.5 ^ 4 -0.8 8 -0.85 9.5 -1.0 11 -1.6 13 -3.0 16 -4.0 20 -3.9 24 -2.6 27 -1.3 29 -0.8
belly 0 -0.4 ^ 4 -0.2 8 -0.1 8.4 0.3 ^ 9 0.7 10.5 1.6 13 2.8 17 3.4 21 3.0 25 1.8 29 0.8
fin f along back 12.4 0 13.4 4.0 15.6 7.4 ^ 15.6 4.2 16.4 1.6 ^ 17.4 0.6 ^ 17.8 0
fin f along back 25.4 0 26 1.0 ^ 26.8 0
fin f along belly 20 0 20.8 2.6 ^ 21.8 0.8 ^ 22.2 0
fin f along belly 25 0 25.6 0.9 ^ 26.4 0
fin f pair line 1.0:0.25 13.5 2.8 15.5 4.8 18.6 6.4
fin f tail lunate span 16 length 5 fork 2.6
paint g ellipse 28.6 0 1.4 0.4
eye 10.4 -0.4
