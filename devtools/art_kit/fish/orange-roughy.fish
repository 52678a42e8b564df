# Orange roughy (Hoplostethus atlanticus): a deep-bodied, rounded deep-sea perch with a big bony
# head ridged and pitted with mucous cavities, a large eye, an oblique mouth, a spiny continuous
# dorsal fin, a row of scutes along the belly and a forked tail; brick red-orange all over, the
# fins the same.
name orange roughy
date 2026-12-13
palette 1A0604 D04A28 D85A32 E0703E E8884E C84020 A83418 101010 F4B080 F0A070
width 0 0.55 12 0.5 27 0.35
back 0 -0.4 1 -2.0 3 -4.2 6 -6.2 10 -7.4 14 -7.4 18 -6.2 22 -4.0 25.5 -2.2 27.5 -1.8
belly 0 0.4 1 1.8 4 4.6 8 6.6 12 7.2 16 6.6 20 4.6 24 2.4 27.5 1.8
fin f along back 9 0 9.6 2.0 ^ 10.6 1.6 ^ 11.2 2.6 ^ 12.2 2.0 ^ 12.8 3.0 ^ 13.8 2.4 ^ 14.4 3.2 ^ 15.6 2.8 18 3.4 22 2.8 ^ 24.5 0
fin f along belly 17 0 18 2.8 21.6 2.4 ^ 23.8 0
fin f pair along belly 9 0 10.6 2.6 ^ 11.6 0
fin f tail forked span 11 fork 3.2
pectoral f smooth 9 0.6 11.4 0 13 1.2 11 2.2
paint m line 0.5 2 -3.6 4 -5.2 7.2 -5.6
paint m line 0.5 7.6 -4.6 8.2 -1 7.6 3.4 6 5.6
paint m line 0.5 1.6 1.6 3.4 3.0 5.6 2.8
paint m line 0.5 12 6.5 18 5.8 23 3.2
paint k line 0.45 0.2 -0.4 2.6 1.4
paint g circle 4.6 -2.5 1.5
eye 4.6 -2.5
