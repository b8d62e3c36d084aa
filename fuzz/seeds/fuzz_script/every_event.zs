# a comment

key q
key Enter
key Alt+F
key Shift+Tab
key F10
text Hello, 42!
mouse 320 240
mouse 10 20 3
hold lshift on
hold ctrl off
wait 5
snap SHOT.PNG
