// Sprites: one small picture for every thing type, drawn from a handful of shapes
// (figures, monsters, pillars, torches, items, bodies) in the type's colours.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "demo.h"
#include "view3d/render3d.h"

namespace
{

// Chooses which drawing routine Draw calls for a table row; each routine gets the row's main ramp
// first and its second ramp after.
enum class Shape
{
    Figure,    // players, soldiers, big bosses
    Spider,    // a wide body on many legs
    Floater,   // a round flying head with one eye
    Skull,     // a skull, burning when the second ramp is fire
    Card,      // a key card
    Pillar,    // a column, with something on top in the second ramp
    Torch,     // a pole with a flame
    Candle,    // a small candle or a candelabra when wide
    Tree,      // a trunk with branches
    Hanging,   // a body hanging from the ceiling
    Remains,   // a body or a pool lying on the floor
    Gun,       // a weapon lying on its side
    Box,       // ammunition, packs, the computer map
    Orb,       // spheres and potions
    Vest,      // armour and helmets
    Barrel,
    Marker,    // start and teleport exit marks
};

// One row of SpriteTable: the thing type, a name used when the game has no sprite for that type,
// the shape, two colour ramps, and the canvas size in pixels.
struct SpriteArt
{
    int type;
    // Kept whole (six characters) as the lump name only when ThingSpriteName fails for the type;
    // otherwise the game's sprite and frame replace it.
    const char *name;  // four letters, frame A, rotation (0 = every direction)
    Shape shape;
    Ramp main;
    Ramp second;
    int width, height;
};

// Row order matters: when two types map to the same sprite and frame, BuildSprites draws only the
// earlier row and skips the later one.
const std::vector<SpriteArt> SpriteTable = {
    {1, "PLY1A1", Shape::Figure, Ramps::Green, Ramps::Tan, 40, 56},
    {2, "PLY2A1", Shape::Figure, Ramps::Indigo, Ramps::Tan, 40, 56},
    {3, "PLY3A1", Shape::Figure, Ramps::Rust, Ramps::Tan, 40, 56},
    {4, "PLY4A1", Shape::Figure, Ramps::Red, Ramps::Tan, 40, 56},
    {5, "BKEYA0", Shape::Card, Ramps::Blue, Ramps::Grey, 14, 16},
    {6, "YKEYA0", Shape::Card, Ramps::Yellow, Ramps::Grey, 14, 16},
    {7, "SPDRA1", Shape::Spider, Ramps::Grey, Ramps::Red, 128, 96},
    {8, "BPAKA0", Shape::Box, Ramps::Khaki, Ramps::Tan, 24, 24},
    {9, "SRGTA1", Shape::Figure, Ramps::Grey, Ramps::Flesh, 40, 56},
    {10, "GUTSA0", Shape::Remains, Ramps::Red, Ramps::Flesh, 40, 16},
    {11, "DMSTA0", Shape::Marker, Ramps::Magenta, Ramps::Grey, 32, 32},
    {12, "GUT2A0", Shape::Remains, Ramps::Red, Ramps::Grey, 36, 12},
    {13, "RKEYA0", Shape::Card, Ramps::Red, Ramps::Grey, 14, 16},
    {14, "TELXA0", Shape::Marker, Ramps::Green, Ramps::Yellow, 32, 32},
    {15, "DPLYA0", Shape::Remains, Ramps::Green, Ramps::Red, 48, 16},
    {16, "CYBRA1", Shape::Figure, Ramps::Rust, Ramps::Grey, 80, 110},
    {17, "ECELA0", Shape::Box, Ramps::Cyan, Ramps::Grey, 24, 20},
    {18, "DTRPA0", Shape::Remains, Ramps::Khaki, Ramps::Red, 48, 16},
    {19, "DSRGA0", Shape::Remains, Ramps::Grey, Ramps::Red, 48, 16},
    {20, "DIMPA0", Shape::Remains, Ramps::Tan, Ramps::Red, 48, 16},
    {21, "DDMNA0", Shape::Remains, Ramps::Flesh, Ramps::Red, 56, 18},
    {22, "DCACA0", Shape::Remains, Ramps::Red, Ramps::Blue, 56, 20},
    {23, "DLSTA0", Shape::Remains, Ramps::Grey, Ramps::Fire, 24, 10},
    {24, "POOLA0", Shape::Remains, Ramps::Red, Ramps::Red, 40, 8},
    {25, "IMPBA0", Shape::Pillar, Ramps::Grey, Ramps::Flesh, 24, 80},
    {26, "IMPTA0", Shape::Pillar, Ramps::Grey, Ramps::Red, 24, 80},
    {27, "PSKLA0", Shape::Pillar, Ramps::Tan, Ramps::Khaki, 16, 64},
    {28, "SKWHA0", Shape::Pillar, Ramps::Tan, Ramps::Flesh, 20, 72},
    {29, "SKPLA0", Shape::Skull, Ramps::Khaki, Ramps::Grey, 40, 24},
    {30, "TGPLA0", Shape::Pillar, Ramps::Green, Ramps::Green, 28, 64},
    {31, "SGPLA0", Shape::Pillar, Ramps::Green, Ramps::Green, 28, 40},
    {32, "TRPLA0", Shape::Pillar, Ramps::Red, Ramps::Red, 28, 64},
    {33, "SRPLA0", Shape::Pillar, Ramps::Red, Ramps::Red, 28, 40},
    {34, "CNDLA0", Shape::Candle, Ramps::Khaki, Ramps::Fire, 8, 16},
    {35, "CNDBA0", Shape::Candle, Ramps::Grey, Ramps::Fire, 32, 56},
    {36, "PHRTA0", Shape::Pillar, Ramps::Green, Ramps::Red, 28, 48},
    {37, "PRSKA0", Shape::Pillar, Ramps::Red, Ramps::Khaki, 28, 48},
    {38, "RSKLA0", Shape::Skull, Ramps::Red, Ramps::Grey, 14, 16},
    {39, "YSKLA0", Shape::Skull, Ramps::Yellow, Ramps::Grey, 14, 16},
    {40, "BSKLA0", Shape::Skull, Ramps::Blue, Ramps::Grey, 14, 16},
    {41, "EYESA0", Shape::Pillar, Ramps::Tan, Ramps::Red, 24, 56},
    {42, "SKFLA0", Shape::Skull, Ramps::Khaki, Ramps::Fire, 32, 48},
    {43, "GTREA0", Shape::Tree, Ramps::Grey, Ramps::Grey, 40, 72},
    {44, "TBTRA0", Shape::Torch, Ramps::Grey, Ramps::Blue, 16, 72},
    {45, "TGTRA0", Shape::Torch, Ramps::Grey, Ramps::Green, 16, 72},
    {46, "TRTRA0", Shape::Torch, Ramps::Grey, Ramps::Red, 16, 72},
    {47, "BSTBA0", Shape::Tree, Ramps::Rust, Ramps::Rust, 20, 20},
    {48, "TCOLA0", Shape::Pillar, Ramps::Grey, Ramps::Cyan, 32, 112},
    {49, "SWBDA0", Shape::Hanging, Ramps::Flesh, Ramps::Red, 24, 72},
    {50, "HARMA0", Shape::Hanging, Ramps::Flesh, Ramps::Grey, 36, 72},
    {51, "OLBDA0", Shape::Hanging, Ramps::Khaki, Ramps::Red, 24, 64},
    {52, "HTRSA0", Shape::Hanging, Ramps::Flesh, Ramps::Red, 24, 48},
    {53, "HLEGA0", Shape::Hanging, Ramps::Flesh, Ramps::Red, 12, 48},
    {54, "TBTEA0", Shape::Tree, Ramps::Rust, Ramps::Tan, 64, 110},
    {55, "SBTRA0", Shape::Torch, Ramps::Grey, Ramps::Blue, 16, 40},
    {56, "SGTRA0", Shape::Torch, Ramps::Grey, Ramps::Green, 16, 40},
    {57, "SRTRA0", Shape::Torch, Ramps::Grey, Ramps::Red, 16, 40},
    {58, "SPCTA1", Shape::Figure, Ramps::Indigo, Ramps::Magenta, 56, 56},
    {59, "HAR2A0", Shape::Hanging, Ramps::Flesh, Ramps::Grey, 36, 72},
    {60, "HTR2A0", Shape::Hanging, Ramps::Flesh, Ramps::Red, 24, 48},
    {61, "OLB2A0", Shape::Hanging, Ramps::Khaki, Ramps::Red, 24, 64},
    {62, "HLG2A0", Shape::Hanging, Ramps::Flesh, Ramps::Red, 12, 48},
    {63, "SWB2A0", Shape::Hanging, Ramps::Flesh, Ramps::Red, 24, 72},
    {2001, "SGUNA0", Shape::Gun, Ramps::Grey, Ramps::Khaki, 56, 12},
    {2002, "CGUNA0", Shape::Gun, Ramps::Grey, Ramps::Grey, 56, 16},
    {2003, "RLAUA0", Shape::Gun, Ramps::Green, Ramps::Grey, 64, 16},
    {2004, "PGUNA0", Shape::Gun, Ramps::Cyan, Ramps::Blue, 56, 16},
    {2005, "CSAWA0", Shape::Gun, Ramps::Red, Ramps::Grey, 56, 20},
    {2006, "BFGNA0", Shape::Gun, Ramps::Green, Ramps::Cyan, 64, 24},
    {2007, "CLIPA0", Shape::Box, Ramps::Rust, Ramps::Grey, 8, 12},
    {2008, "SHELA0", Shape::Box, Ramps::Red, Ramps::Yellow, 12, 8},
    {2010, "RCKTA0", Shape::Box, Ramps::Green, Ramps::Grey, 8, 24},
    {2011, "STIMA0", Shape::Box, Ramps::Grey, Ramps::Red, 14, 12},
    {2012, "MEDKA0", Shape::Box, Ramps::Grey, Ramps::Red, 28, 20},
    {2013, "SOULA0", Shape::Orb, Ramps::Blue, Ramps::Cyan, 24, 24},
    {2014, "HPOTA0", Shape::Orb, Ramps::Blue, Ramps::Grey, 12, 16},
    {2015, "HELMA0", Shape::Vest, Ramps::Green, Ramps::Grey, 16, 14},
    {2018, "GARMA0", Shape::Vest, Ramps::Green, Ramps::Grey, 32, 24},
    {2019, "BARMA0", Shape::Vest, Ramps::Blue, Ramps::Grey, 32, 24},
    {2022, "INVLA0", Shape::Orb, Ramps::Green, Ramps::Yellow, 28, 28},
    {2023, "BSRKA0", Shape::Box, Ramps::Grey, Ramps::Red, 24, 16},
    {2024, "BLURA0", Shape::Orb, Ramps::Indigo, Ramps::Magenta, 28, 28},
    {2025, "RSUTA0", Shape::Figure, Ramps::Green, Ramps::Green, 24, 48},
    {2026, "CMAPA0", Shape::Box, Ramps::Grey, Ramps::Green, 28, 24},
    {2028, "LAMPA0", Shape::Torch, Ramps::Grey, Ramps::Yellow, 16, 64},
    {2035, "BARLA0", Shape::Barrel, Ramps::Green, Ramps::Grey, 24, 32},
    {2045, "GOGLA0", Shape::Vest, Ramps::Grey, Ramps::Green, 24, 12},
    {2046, "BROKA0", Shape::Box, Ramps::Tan, Ramps::Green, 40, 20},
    {2047, "CELLA0", Shape::Box, Ramps::Cyan, Ramps::Grey, 16, 12},
    {2048, "BAMOA0", Shape::Box, Ramps::Rust, Ramps::Yellow, 32, 16},
    {2049, "BSHLA0", Shape::Box, Ramps::Red, Ramps::Yellow, 32, 16},
    {3001, "IMPXA1", Shape::Figure, Ramps::Tan, Ramps::Fire, 40, 56},
    {3002, "DEMNA1", Shape::Figure, Ramps::Flesh, Ramps::Red, 56, 56},
    {3003, "BARNA1", Shape::Figure, Ramps::Flesh, Ramps::Green, 48, 72},
    {3004, "TROOA1", Shape::Figure, Ramps::Khaki, Ramps::Flesh, 40, 56},
    {3005, "CACOA1", Shape::Floater, Ramps::Red, Ramps::Blue, 64, 64},
    {3006, "LSOLA1", Shape::Skull, Ramps::Grey, Ramps::Fire, 32, 40},
};

// Worked for a 40x56 figure: head is 7, shoulders 14, hips 30 and leg 5, so the head ellipse is
// centred at (20, 8), the torso covers rows 14 to 29, and each leg is five or six pixels wide.
void Figure(Canvas &c, Ramp body, Ramp skin)
{
    int w = c.width, h = c.height;
    int head = std::max(4, h / 8);
    int shoulders = head * 2, hips = h * 11 / 20, leg = std::max(3, w / 7);
    int16_t dark = Shade(body, 70);
    c.FillEllipse(w / 2, head + 1, head * 3 / 4, head, skin, 200, true);
    for (int y = shoulders; y < hips; y++)  // torso, widest at the chest
    {
        // The half-width shrinks from the shoulders down to w/4 at the hips; the +1 keeps the
        // divisor above zero. For 40x56 at row 14: 10 + 16*40/136 = 14, and at row 29 it is 10.
        int half = w / 4 + (hips - y) * w / (8 * (hips - shoulders + 1));
        for (int x = w / 2 - half; x <= w / 2 + half; x++)
            c.Put(x, y, Shade(body, 190 - std::abs(x - w / 2) * 160 / (half + 1)));
    }
    // The arms sit just outside the narrowest torso edge (w/4 from the centre) and run two rows
    // below the hips. For 40 wide that is columns 5..9 and 31..35.
    c.FillRect(w / 2 - w / 4 - leg, shoulders, w / 2 - w / 4 - 1, hips + 2, dark);  // arms
    c.FillRect(w / 2 + w / 4 + 1, shoulders, w / 2 + w / 4 + leg, hips + 2, dark);
    // The legs leave the three centre columns (w/2-1 to w/2+1) empty and use two shades, so the
    // two legs read apart. For 40 wide they are columns 13..18 and 22..27.
    c.FillRect(w / 2 - leg - 2, hips, w / 2 - 2, h - 1, Shade(body, 130));  // legs, a gap between
    c.FillRect(w / 2 + 2, hips, w / 2 + leg + 2, h - 1, Shade(body, 110));
}

void Spider(Canvas &c, Ramp body, Ramp eyes)
{
    int w = c.width, h = c.height;
    for (int leg = 0; leg < 4; leg++)
    {
        // Spreads the four feet evenly from the left edge to the right: for a width of 128 they
        // land at 0, 42, 84 and 127.
        int footX = leg * (w - 1) / 3;
        c.Line(w / 2, h / 3, footX, h / 2, Shade(body, 80));
        c.Line(footX, h / 2, footX, h - 1, Shade(body, 60));
        c.Line(footX + 1, h / 2, footX + 1, h - 1, Shade(body, 100));
    }
    // The body is drawn after the legs so it covers where the legs start at its centre.
    c.FillEllipse(w / 2, h / 3, w / 3, h / 4, body, 200, true);
    c.FillEllipse(w / 2 - 6, h / 3, 3, 3, eyes, 255, false);
    c.FillEllipse(w / 2 + 6, h / 3, 3, 3, eyes, 255, false);
}

void Floater(Canvas &c, Ramp body, Ramp eye)
{
    int w = c.width, h = c.height;
    // The head fills nearly the whole canvas; the eye (a grey ellipse with a smaller one in the
    // second ramp) and the dark red mouth band at two thirds of the height go on top of it.
    c.FillEllipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, body, 230, true);
    c.FillEllipse(w / 2, h / 3, w / 8, h / 8, Ramps::Grey, 255, false);
    c.FillEllipse(w / 2, h / 3, w / 16, h / 16, eye, 200, false);
    c.FillRect(w / 4, h * 2 / 3, w * 3 / 4, h * 2 / 3 + h / 10, Shade(Ramps::Red, 40));
}

void Skull(Canvas &c, Ramp bone, Ramp flame)
{
    int w = c.width, h = c.height;
    // Only the first members of the two ramps are compared, so any ramp that starts like Fire
    // makes the skull burn.
    bool burning = flame.first == Ramps::Fire.first;
    // A burning skull is pushed down a third of the canvas to leave room for the flame above it.
    int top = burning ? h / 3 : 0;
    if (burning)
        for (int x = 0; x < w; x++)
            for (int y = (x * 7) % (h / 3 + 1); y < h / 2; y++)
                c.Put(x, y, Shade(flame, 255 - y * 200 / h));
    int rows = h - top;
    c.FillEllipse(w / 2, top + rows / 2, w / 2 - 1, rows / 2 - 1, bone, 220, true);
    // The eye sockets sit at a third and two thirds of the width; max(1, ...) keeps their radii at
    // least 1 on the 14-pixel skulls.
    c.FillEllipse(w / 3, top + rows / 2, std::max(1, w / 8), std::max(1, rows / 8), Ramps::Grey, 0, false);
    c.FillEllipse(w * 2 / 3, top + rows / 2, std::max(1, w / 8), std::max(1, rows / 8), Ramps::Grey, 0, false);
}

void Card(Canvas &c, Ramp colour, Ramp frame)
{
    // For 14x16: frame columns 1..12 at full height, colour inset to columns 2..11 and rows 2..13,
    // and a dark two-row stripe across columns 3..10 at rows 8..9.
    c.FillRect(1, 0, c.width - 2, c.height - 1, Shade(frame, 200));
    c.FillRect(2, 2, c.width - 3, c.height - 3, Shade(colour, 200));
    c.FillRect(3, c.height / 2, c.width - 4, c.height / 2 + 1, Shade(frame, 40));
}

void Pillar(Canvas &c, Ramp stone, Ramp top)
{
    int w = c.width, h = c.height;
    // The shaft runs from a quarter of the height to the bottom and is brightest at w/3. For 24x80
    // it covers columns 4..19; column 8 gets 220 and column 19 gets 220 - 11*300/24 = 83.
    for (int x = w / 6; x < w - w / 6; x++)
        for (int y = h / 4; y < h; y++)
            c.Put(x, y, Shade(stone, 220 - std::abs(x - w / 3) * 300 / w));
    c.FillRect(0, h - 4, w - 1, h - 1, Shade(stone, 90));
    // The cap is drawn last. Its centre h/8+2 and vertical radius h/8+1 overlap the shaft's first
    // rows, so no gap shows: for h=80 it spans rows 1 to 23 and the shaft starts at 20.
    c.FillEllipse(w / 2, h / 8 + 2, w / 2 - 1, h / 8 + 1, top, 220, true);
}

void Torch(Canvas &c, Ramp pole, Ramp flame)
{
    int w = c.width, h = c.height;
    c.FillRect(w / 2 - 2, h / 3, w / 2 + 1, h - 1, Shade(pole, 120));
    c.FillRect(w / 2 - 4, h - 3, w / 2 + 3, h - 1, Shade(pole, 80));
    // The flame's vertical radius equals its centre height, h/6, so it reaches from the top down
    // to h/3, where the four-pixel pole starts.
    c.FillEllipse(w / 2, h / 6, w / 2 - 1, h / 6, flame, 255, true);
}

void Candle(Canvas &c, Ramp wax, Ramp flame)
{
    int w = c.width, h = c.height;
    // A canvas wider than 16 pixels gets a three-candle candelabra. The only 8-wide row stays a
    // single candle that runs to the bottom.
    int candles = w > 16 ? 3 : 1;
    for (int i = 0; i < candles; i++)
    {
        // Three candles stand at 4, w/2 and w-4 (for w=32: 4, 16 and 28). A single candle is
        // centred.
        int x = candles == 1 ? w / 2 : 4 + i * (w - 8) / 2;
        // In a candelabra each candle runs only from h/4 to h/3, where the crossbar drawn below
        // holds it up.
        c.FillRect(x - 1, h / 4, x + 1, candles == 1 ? h - 1 : h / 3, Shade(wax, 200));
        c.FillEllipse(x, h / 8, 2, h / 10, flame, 255, false);
    }
    if (candles > 1)
    {
        // Crossbar, centre stem and foot. For 32x56 the bar is columns 4..27 at rows 18..20, the
        // stem is columns 15..17 down to row 55, and the foot is columns 10..22.
        c.FillRect(4, h / 3, w - 5, h / 3 + 2, Shade(wax, 140));
        c.FillRect(w / 2 - 1, h / 3, w / 2 + 1, h - 1, Shade(wax, 160));
        c.FillRect(w / 2 - 6, h - 3, w / 2 + 6, h - 1, Shade(wax, 100));
    }
}

void Tree(Canvas &c, Ramp bark, Ramp leaves)
{
    int w = c.width, h = c.height;
    // The trunk is 2*(w/10)+1 pixels wide and starts a third of the way down. For 40x72 that is
    // columns 16..24.
    c.FillRect(w / 2 - w / 10, h / 3, w / 2 + w / 10, h - 1, Shade(bark, 120));
    for (int b = 0; b < 4; b++)
    {
        // Four branches start every h/10 rows from h/3 and rise h/6 to alternate edges: even
        // branches go right to w-2 and odd ones go left to column 1.
        int y = h / 3 + b * h / 10;
        c.Line(w / 2, y, b % 2 ? 1 : w - 2, y - h / 6, Shade(bark, 150));
    }
    // Foliage is drawn only when the two ramps differ by their first member; rows that pass the
    // same ramp twice get a bare tree.
    if (leaves.first != bark.first)
        c.FillEllipse(w / 2, h / 4, w / 2 - 1, h / 5, leaves, 180, true);
}

void Hanging(Canvas &c, Ramp skin, Ramp blood)
{
    int w = c.width, h = c.height;
    c.FillRect(w / 2, 0, w / 2, h / 6, Shade(Ramps::Grey, 60));  // the chain
    // For 24x72: the chain runs down to row 12, the body is columns 6..18 from rows 12 to 48, and
    // one leg hangs on the left half, columns 6..11, down to the bottom.
    c.FillRect(w / 4, h / 6, w * 3 / 4, h * 2 / 3, Shade(skin, 170));
    c.FillRect(w / 4, h * 2 / 3, w / 2 - 1, h - 1, Shade(skin, 140));
    // Outstretched arms are drawn only when the canvas is wider than 24, which in the table means
    // the two 36-wide rows.
    if (w > 24)
    {
        c.FillRect(0, h / 6, w / 4 - 1, h / 6 + 3, Shade(skin, 150));
        c.FillRect(w * 3 / 4 + 1, h / 6, w - 1, h / 6 + 3, Shade(skin, 150));
    }
    c.FillRect(w / 4 + 1, h / 3, w / 2, h / 3 + 3, Shade(blood, 120));
}

void Remains(Canvas &c, Ramp body, Ramp blood)
{
    int w = c.width, h = c.height;
    // The pool lies low, centred at two thirds of the height. A body goes on top only if its ramp
    // differs from the blood's, so a row with the same ramp twice is just a pool.
    c.FillEllipse(w / 2, h * 2 / 3, w / 2 - 1, h / 3, blood, 120, false);
    if (body.first != blood.first)
        c.FillEllipse(w / 2, h / 2, w / 3, h / 3, body, 180, true);
}

void Gun(Canvas &c, Ramp metal, Ramp grip)
{
    int w = c.width, h = c.height;
    // The barrel band spans the full width from h/4 to h/2, with its top row lighter. The grip
    // hangs under the middle half. For 56x12: band rows 3..6, grip columns 28..42 at rows 6..11.
    c.FillRect(0, h / 4, w - 1, h / 2, Shade(metal, 170));
    c.FillRect(0, h / 4, w - 1, h / 4, Shade(metal, 230));
    c.FillRect(w / 2, h / 2, w * 3 / 4, h - 1, Shade(grip, 120));
}

void Box(Canvas &c, Ramp side, Ramp label)
{
    int w = c.width, h = c.height;
    c.FillRect(0, 0, w - 1, h - 1, Shade(side, 150));
    // The top two rows are lighter than the rest of the box, and the label fills the middle half
    // of the width between a third and two thirds of the height.
    c.FillRect(0, 0, w - 1, 1, Shade(side, 220));
    c.FillRect(w / 4, h / 3, w * 3 / 4 - 1, h * 2 / 3, Shade(label, 200));
}

void Orb(Canvas &c, Ramp glass, Ramp shine)
{
    int w = c.width, h = c.height;
    c.FillEllipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, glass, 240, true);
    // The highlight sits up and to the left, at a third of each axis; max(1, ...) keeps it visible
    // on 12-pixel potions.
    c.FillEllipse(w / 3, h / 3, std::max(1, w / 8), std::max(1, h / 8), shine, 255, false);
}

void Vest(Canvas &c, Ramp cloth, Ramp trim)
{
    int w = c.width, h = c.height;
    c.FillEllipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, cloth, 200, true);
    // A two-pixel stripe in the trim ramp runs down the centre, over the cloth ellipse.
    c.FillRect(w / 2 - 1, 0, w / 2, h - 1, Shade(trim, 200));
}

void Barrel(Canvas &c, Ramp metal, Ramp slime)
{
    int w = c.width, h = c.height;
    // Same side-lit shading as Pillar, peaking at w/3, drawn from row 3 so the lid ellipse centred
    // on row 3 caps it.
    for (int x = 1; x < w - 1; x++)
        for (int y = 3; y < h; y++)
            c.Put(x, y, Shade(metal, 210 - std::abs(x - w / 3) * 300 / w));
    // The lid always uses the Green ramp, whatever the table row gives.
    c.FillEllipse(w / 2, 3, w / 2 - 2, 2, Ramps::Green, 255, false);
    c.FillRect(1, h / 3, w - 2, h / 3 + 1, Shade(slime, 80));
    c.FillRect(1, h * 2 / 3, w - 2, h * 2 / 3 + 1, Shade(slime, 80));
}

void Marker(Canvas &c, Ramp ring, Ramp cross)
{
    int w = c.width, h = c.height;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            // Works in doubled coordinates so the centre ((w-1)/2, (h-1)/2) is a whole number even
            // for even sizes. d is then four times the squared distance from that centre.
            int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
            int d = dx * dx + dy * dy;
            // Keeps pixels whose doubled distance lies between w-7 and w-1, a ring about three
            // pixels thick. Both bounds come from w. For 32 wide, pixel (1,15) has d = 841+1 =
            // 842, between 625 and 961, so it is drawn; (4,15) has d = 530 and stays empty.
            if (d <= (w - 1) * (w - 1) && d >= (w - 7) * (w - 7))
                c.Put(x, y, Shade(ring, 220));
        }
    // Two diagonals from the quarter point to the three-quarter point form the cross inside the
    // ring.
    c.Line(w / 4, h / 4, w * 3 / 4, h * 3 / 4, Shade(cross, 230));
    c.Line(w / 4, h * 3 / 4, w * 3 / 4, h / 4, Shade(cross, 230));
}

// Every Shape value has a case. The caller sizes the canvas, and each routine reads its
// proportions from c.width and c.height.
void Draw(Canvas &c, const SpriteArt &art)
{
    switch (art.shape)
    {
    case Shape::Figure: Figure(c, art.main, art.second); break;
    case Shape::Spider: Spider(c, art.main, art.second); break;
    case Shape::Floater: Floater(c, art.main, art.second); break;
    case Shape::Skull: Skull(c, art.main, art.second); break;
    case Shape::Card: Card(c, art.main, art.second); break;
    case Shape::Pillar: Pillar(c, art.main, art.second); break;
    case Shape::Torch: Torch(c, art.main, art.second); break;
    case Shape::Candle: Candle(c, art.main, art.second); break;
    case Shape::Tree: Tree(c, art.main, art.second); break;
    case Shape::Hanging: Hanging(c, art.main, art.second); break;
    case Shape::Remains: Remains(c, art.main, art.second); break;
    case Shape::Gun: Gun(c, art.main, art.second); break;
    case Shape::Box: Box(c, art.main, art.second); break;
    case Shape::Orb: Orb(c, art.main, art.second); break;
    case Shape::Vest: Vest(c, art.main, art.second); break;
    case Shape::Barrel: Barrel(c, art.main, art.second); break;
    case Shape::Marker: Marker(c, art.main, art.second); break;
    }
}

}  // namespace

std::vector<Lump> BuildSprites()
{
    // Each thing type's sprite is named as the 3D view looks for it: the sprite and frame of
    // its type, then the rotation. Figures get five pictures, rotations 1 (front) to 5
    // (back), rotations 2 to 4 standing mirrored for 8 to 6; everything else one picture
    // for every direction. Types that share a sprite share its pictures; a type with no
    // sprite in the game keeps a name of its own.
    std::vector<Lump> lumps;
    // Holds the game sprite and frame names already drawn. A failed insert means an earlier row
    // covered this name, so the row is skipped. Fallback names are not tracked.
    std::set<std::string> made;
    for (const SpriteArt &art : SpriteTable)
    {
        // Room for four characters and the terminator that std::string(sprite) relies on.
        char sprite[5];
        char frame;
        std::string base = art.name;
        bool rotations = false;
        // When this fails, base stays the table's six-character name and rotations stays false, so
        // the row gets one picture under that name.
        if (ThingSpriteName(static_cast<int16_t>(art.type), sprite, &frame))
        {
            base = std::string(sprite) + frame;
            if (!made.insert(base).second)
                continue;
            // Only figures that have a game sprite get five views; a figure with no game sprite
            // gets one picture.
            rotations = art.shape == Shape::Figure;
        }
        // The game stands a sprite on its bottom centre; hanging ones hang from the top.
        int top = art.shape == Shape::Hanging ? art.height + 8 : art.height - 4;
        if (!rotations)
        {
            Canvas canvas(art.width, art.height);
            Draw(canvas, art);
            // A game base is five characters (sprite and frame), so "0" is added for every
            // direction, e.g. "BKEYA" becomes "BKEYA0". A six-character table name is used as it
            // stands.
            std::string name = base.size() == 5 ? base + "0" : base;
            lumps.push_back({name, EncodePicture(canvas, art.width / 2, top)});
            continue;
        }
        // Each entry is a format whose %c takes the frame letter: with frame 'A', "2%c8" becomes
        // "2A8", one picture named for rotation 2 and, mirrored, rotation 8. "1" and "5" ignore
        // the frame argument.
        static const char *const Views[] = {"1", "2%c8", "3%c7", "4%c6", "5"};
        for (int view = 0; view < 5; view++)
        {
            // Each view is redrawn on a fresh canvas, so the band or the dark patch of one view
            // never carries into the next.
            Canvas canvas(art.width, art.height);
            Draw(canvas, art);
            // Turned views carry a band on the figure's left, so that a mirrored one shows
            // it on the right; the back view is darker.
            if (view >= 1 && view <= 3)
                canvas.FillRect(art.width / 4 - 1 + view, art.height / 3, art.width / 4 + view, art.height - 4,
                                Shade(art.second, 90));
            // The back view gets a dark patch over the middle third of the width, from row 2 to
            // half the height.
            if (view == 4)
                canvas.FillRect(art.width / 3, 2, art.width * 2 / 3, art.height / 2, Shade(art.main, 60));
            // The five-character base plus at most three rotation characters plus the terminator
            // fit exactly, e.g. "PLAYA2A8".
            char name[9];
            char rotation[5];
            snprintf(rotation, sizeof rotation, Views[view], frame);
            snprintf(name, sizeof name, "%s%s", base.c_str(), rotation);
            lumps.push_back({name, EncodePicture(canvas, art.width / 2, top)});
        }
    }
    // Lumps come out in table order, and each figure's five views are in view order 1 to 5.
    return lumps;
}
