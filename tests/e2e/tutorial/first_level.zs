# The tutorial of ZEM.TXT ("Your first level"), step by step, as an input script.
# Shell lines on standard input:   c 1 1    then    q
# Run:  ZEM_VIDEO=headless ZEM_SCRIPT=first_level.zs ./build/zem -w VARN.WAD < shell.txt
# The editor starts on an empty E1M1 at scale 1/8, the pointer in the middle of the
# 640x480 screen, at map point (0, 0). After the zoom below, one pixel is two map
# units: map (x, y) is screen (319 + x / 2, 239 - y / 2).

# Step 1: zoom to 1/2 about the middle of the screen.
mouse 319 239
key 2

# Step 2: a rectangular room of 512 x 384 around (0, 0), as a new Sector.
key F9
# "Insert a pre-defined object (outside)": 1 is "Rectangle".
key 1
# "Give the Width and Height for the object:" 512, Enter, 384, Enter.
text 512
key Enter
text 384
key Enter

# Step 3: Things mode; two Troopers, then a copy that becomes the player 1 start.
key T
mouse 399 191
key Ins
mouse 399 287
key Ins
mouse 239 239
key Ins
# "Edit Thing #2": 1 "Change Type", 1 "Player", 1 "Player 1 Start".
key Enter
key 1
key 1
key 1
# Facing east is angle 0, which the copy already has.

# Step 4: a shotgun in front of the player.
mouse 319 191
key Ins
# "Edit Thing #3": 1 "Change Type", 3 "Weapon", 1 "Shotgun".
key Enter
key 1
key 3
key 1

# Step 5: the checks (F10): the statistics, then closed Sectors, cross-references
# and missing textures, each of which finds nothing here.
key F10
key 1
key Space
key F10
key 2
key F10
key 3
key F10
key 4

# Step 6: quit with saving. There is no player 2 start: N goes on without one.
key Q
key n
# "Name of the new WAD file:" E1M1.WAD is proposed: Enter takes it.
key Enter
# "Do you want to rebuild the NODES, SEGS, SSECTORS, REJECT and BLOCKMAP?"
key y
