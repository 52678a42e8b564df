# Black scabbardfish (Aphanopus carbo): a very long, ribbon-like deep-sea fish with a pointed head,
# a huge golden eye, long jaws lined with fangs and the lower jaw jutting, one long dorsal fin
# from the nape almost to the tail, a low anal fin on the rear half and a small forked tail;
# coppery black all over.
name black scabbardfish
date 2026-12-13
palette 060404 2A221E 3A2C24 4A382C 403028 221A16 8A6A50 0A0806 3A2A22 C8A860
width 0 0.6 16 0.55 30 0.4
back 0 0.3 1.5 -0.2 3.5 -0.8 6 -1.3 10 -1.5 20 -1.4 27 -1.0 30.5 -0.4
belly 0 0.6 ^ 1.5 1.0 3.5 1.3 6 1.4 10 1.5 20 1.4 27 1.0 30.5 0.4
fin f along back 5.5 0 6.5 1.3 16 1.1 ^ 17.5 0.6 18.5 1.0 28.5 0.9 ^ 30 0
fin f along belly 18.5 0 19.5 0.7 28.5 0.7 ^ 30 0
fin f tail forked span 4.6 fork 1.6
pectoral f smooth 5.4 0.6 7.4 0.4 8.6 0.9 7 1.2
paint k line 0.35 0 0.6 3.6 0.4
paint g poly 0.8 0.1 1.2 1.1 1.5 0.2
paint g poly 2 0.2 2.4 1.0 2.7 0.2
paint g circle 3 -0.5 1.0
eye 3 -0.5
