// Which sprite shows each Thing type in the 3D view: its four letters and frame. Types
// with no sprite in the game ("-") are drawn as a marker.
#include "view3d/render3d.h"

#include <cstring>

namespace
{

// One row of the table: a Thing type, the four letters of its sprite, and the frame letter drawn
// for it. Several types share a sprite with different frames, as types 10 and 15 both use PLAY,
// with W and N.
struct ThingSpriteRow
{
    int16_t type;
    const char *sprite;  // nullptr: none in the game
    // 'A' for most rows; 0 in the rows whose sprite is nullptr, where it is never read.
    char frame;
};

// A type absent from the table (64 or 2009) ends in the same false as a row whose sprite is
// nullptr, so callers cannot tell the two cases apart.
const ThingSpriteRow ThingSpriteTable[] = {
    {1, "PLAY", 'A'},
    {2, "PLAY", 'A'},
    {3, "PLAY", 'A'},
    {4, "PLAY", 'A'},
    {5, "BKEY", 'A'},
    {6, "YKEY", 'A'},
    {7, "SPID", 'A'},
    {8, "BPAK", 'A'},
    {9, "SPOS", 'A'},
    {10, "PLAY", 'W'},
    {11, nullptr, 0},
    {12, "PLAY", 'W'},
    {13, "RKEY", 'A'},
    {14, nullptr, 0},
    {15, "PLAY", 'N'},
    {16, "CYBR", 'A'},
    {17, "CELP", 'A'},
    {18, "POSS", 'L'},
    {19, "SPOS", 'L'},
    {20, "TROO", 'M'},
    {21, "SARG", 'N'},
    {22, "HEAD", 'L'},
    {23, "SKUL", 'K'},
    {24, "POL5", 'A'},
    {25, "POL1", 'A'},
    {26, "POL6", 'A'},
    {27, "POL4", 'A'},
    {28, "POL2", 'A'},
    {29, "POL3", 'A'},
    {30, "COL1", 'A'},
    {31, "COL2", 'A'},
    {32, "COL3", 'A'},
    {33, "COL4", 'A'},
    {34, "CAND", 'A'},
    {35, "CBRA", 'A'},
    {36, "COL5", 'A'},
    {37, "COL6", 'A'},
    {38, "RSKU", 'A'},
    {39, "YSKU", 'A'},
    {40, "BSKU", 'A'},
    {41, "CEYE", 'A'},
    {42, "FSKU", 'A'},
    {43, "TRE1", 'A'},
    {44, "TBLU", 'A'},
    {45, "TGRN", 'A'},
    {46, "TRED", 'A'},
    {47, "SMIT", 'A'},
    {48, "ELEC", 'A'},
    {49, "GOR1", 'A'},
    {50, "GOR2", 'A'},
    {51, "GOR3", 'A'},
    {52, "GOR4", 'A'},
    {53, "GOR5", 'A'},
    {54, "TRE2", 'A'},
    {55, "SMBT", 'A'},
    {56, "SMGT", 'A'},
    {57, "SMRT", 'A'},
    {58, "SARG", 'A'},
    {59, "GOR2", 'A'},
    {60, "GOR4", 'A'},
    {61, "GOR3", 'A'},
    {62, "GOR5", 'A'},
    {63, "GOR1", 'A'},
    {2001, "SHOT", 'A'},
    {2002, "MGUN", 'A'},
    {2003, "LAUN", 'A'},
    {2004, "PLAS", 'A'},
    {2005, "CSAW", 'A'},
    {2006, "BFUG", 'A'},
    {2007, "CLIP", 'A'},
    {2008, "SHEL", 'A'},
    {2010, "ROCK", 'A'},
    {2011, "STIM", 'A'},
    {2012, "MEDI", 'A'},
    {2013, "SOUL", 'A'},
    {2014, "BON1", 'A'},
    {2015, "BON2", 'A'},
    {2018, "ARM1", 'A'},
    {2019, "ARM2", 'A'},
    {2022, "PINV", 'A'},
    {2023, "PSTR", 'A'},
    {2024, "PINS", 'A'},
    {2025, "SUIT", 'A'},
    {2026, "PMAP", 'A'},
    {2028, "COLU", 'A'},
    {2035, "BAR1", 'A'},
    {2045, "PVIS", 'A'},
    {2046, "BROK", 'A'},
    {2047, "CELL", 'A'},
    {2048, "AMMO", 'A'},
    {2049, "SBOX", 'A'},
    {3001, "TROO", 'A'},
    {3002, "SARG", 'A'},
    {3003, "BOSS", 'A'},
    {3004, "POSS", 'A'},
    {3005, "HEAD", 'A'},
    {3006, "SKUL", 'A'},
};

}  // namespace

bool ThingSpriteName(int16_t type, char sprite[5], char *frame)
{
    // Each call scans the 97 rows from the top, and the first row whose type matches decides.
    for (const ThingSpriteRow &row : ThingSpriteTable)
    {
        if (row.type != type)
            continue;
        if (row.sprite == nullptr)
            return false;
        // Every sprite string in the table holds exactly four letters, so four bytes are copied
        // and the fifth place in the caller's array gets the terminator by hand.
        memcpy(sprite, row.sprite, 4);
        sprite[4] = '\0';
        *frame = row.frame;
        return true;
    }
    // Reached by any type with no row, leaving sprite and frame untouched.
    return false;
}
