/*
 * Turns level numbers into the words the editor shows and into the drawing radius and colour of
 * things, all from constant tables kept private to this file. Thing and LineDef types are found by
 * a linear search on their type number, sector types and object kinds by direct indexing, and
 * radii and colours by the first range row that contains the type. Numbers missing from a table
 * yield a fixed fallback text or a default value instead of failing. ThingName, WhenFlagsText and
 * LineDefFlagsShortText build their text in a static buffer, so each call overwrites the text the
 * previous call of the same function returned.
 */
#include "properties/names.h"

#include <cstdio>
#include <cstring>

#include "level/level.h"
#include "startup/options.h"

namespace
{

// One row of the thing name table; ThingName matches on type alone and stops at the first hit, so
// a second row with the same type would never be found.
struct ThingTypeName
{
    int16_t type;
    const char *name;
};

// Every thing type the editor knows, in ascending order of type.
const ThingTypeName ThingTypeNames[] = {
    {1, "Player 1 Start"},
    {2, "Player 2 Start"},
    {3, "Player 3 Start"},
    {4, "Player 4 Start"},
    {5, "Blue KeyCard"},
    {6, "Yellow KeyCard"},
    {7, "Spider Boss"},
    {8, "Backpack"},
    {9, "Sargeant"},
    {10, "Guts and Bones"},
    {11, "DEATHMATCH Start"},
    {12, "Guts and Bones 2"},
    {13, "Red KeyCard"},
    {14, "Teleport exit"},
    {15, "Dead Player (Green)"},
    {16, "Cyber Demon"},
    {17, "Energy Pack"},
    {18, "Dead Trooper"},
    {19, "Dead Sargeant"},
    {20, "Dead Imp"},
    {21, "Dead Demon"},
    {22, "Dead CacoDemon"},
    {23, "Dead Lost Soul"},
    {24, "Pool of Blood"},
    {25, "Impaled body"},
    {26, "Twitching Impaled Body"},
    {27, "Pole with Skull"},
    {28, "Skewer with Heads"},
    {29, "Pile of Skulls"},
    {30, "Tall Green Pillar"},
    {31, "Short Green Pillar"},
    {32, "Tall Red Pillar"},
    {33, "Short Red Pillar"},
    {34, "Candle"},
    {35, "Candelabra"},
    {36, "Pillar w/Heart"},
    {37, "Red Pillar w/Skull"},
    {38, "Red Skull Key"},
    {39, "Yellow Skull Key"},
    {40, "Blue Skull Key"},
    {41, "Eye in Symbol"},
    {42, "Skulls in Flames"},
    {43, "Grey Tree"},
    {44, "Tall Blue Torch"},
    {45, "Tall Green Torch"},
    {46, "Tall Red Torch"},
    {47, "Brown Stub"},
    {48, "Technical Column"},
    {49, "Swaying Body"},
    {50, "Hanging Arms Out"},
    {51, "One-legged Body"},
    {52, "Hanging Torso"},
    {53, "Hanging Leg"},
    {54, "Tall Brown Tree"},
    {55, "Short Blue Torch"},
    {56, "Short Green Torch"},
    {57, "Short Red Torch"},
    {58, "Spector"},
    {59, "Hanging Arms Out 2"},
    {60, "Hanging Torso 2"},
    {61, "One-legged Body 2"},
    {62, "Hanging Leg 2"},
    {63, "Swaying Body 2"},
    {2001, "Shotgun"},
    {2002, "Chaingun"},
    {2003, "Rocket Launcher"},
    {2004, "Plasma Gun"},
    {2005, "Chainsaw"},
    {2006, "BFG9000"},
    {2007, "Ammo Clip"},
    {2008, "Shells"},
    {2010, "Rocket"},
    {2011, "Stim Pack"},
    {2012, "Medical Kit"},
    {2013, "Soul Sphere"},
    {2014, "Health Potion"},
    {2015, "Armour Helmet"},
    {2018, "Green Armour"},
    {2019, "Blue Armour"},
    {2022, "Invulnerability"},
    {2023, "Beserk Sphere"},
    {2024, "Blur Sphere"},
    {2025, "Radiation Suit"},
    {2026, "Computer Map"},
    {2028, "Lamp"},
    {2035, "Barrel"},
    {2045, "Lite Amp. Goggles"},
    {2046, "Box of Rockets"},
    {2047, "Energy Cell"},
    {2048, "Box of Ammo"},
    {2049, "Box of Shells"},
    {3001, "Imp"},
    {3002, "Demon"},
    {3003, "Baron"},
    {3004, "Trooper"},
    {3005, "Cacodemon"},
    {3006, "Lost Soul"},
};
// Fails the build when rows are added or removed without updating the count, so a row lost in
// editing is caught at compile time.
static_assert(sizeof ThingTypeNames / sizeof ThingTypeNames[0] == 97, "97 thing types");

// A value shared by the thing types first ... last.
struct TypeRange
{
    // Both bounds are inclusive; a row with first equal to last covers a single type.
    int16_t first, last;
    int16_t value;
};

// Scans the rows in order and returns the value of the first row containing the type, so where
// ranges overlap the earlier row wins; a type in no row gets `otherwise`. For ThingRadii, type
// 2003 falls in 2001 ... 2008 and gives 20, while type 2009 matches nothing and gives 16.
template <size_t N>
int16_t ValueOfType(const TypeRange (&table)[N], int16_t type, int16_t otherwise)
{
    for (const TypeRange &row : table)
        if (type >= row.first && type <= row.last)
            return row.value;
    return otherwise;
}

// Radius in map units; every other type is 16.
const TypeRange ThingRadii[] = {
    {7, 7, 128},
    {16, 16, 40},
    {54, 54, 32},
    {58, 58, 30},
    {3002, 3002, 30},
    {3005, 3005, 31},
    {3003, 3003, 24},
    {2035, 2035, 10},
    {5, 6, 20},
    {8, 9, 20},
    {13, 13, 20},
    {17, 17, 20},
    {38, 40, 20},
    {2001, 2008, 20},
    {2010, 2015, 20},
    {2018, 2019, 20},
    {2022, 2026, 20},
    {2045, 2049, 20},
    {3001, 3001, 20},
    {3004, 3004, 20},
};
// Used by ThingRadius for every type not listed in ThingRadii, including numbers that have no row
// in ThingTypeNames.
constexpr int16_t DefaultThingRadius = 16;

// Drawing colours (numbers of the 16-colour palette); every other type is white.
const TypeRange ThingColours[] = {
    {1, 4, 2},
    {11, 11, 2},
    {5, 6, 10},
    {13, 13, 10},
    {38, 40, 10},
    {2011, 2015, 10},
    {2018, 2019, 10},
    {2022, 2026, 10},
    {2045, 2045, 10},
    {7, 7, 12},
    {9, 9, 12},
    {16, 16, 12},
    {58, 58, 12},
    {3001, 3006, 12},
    {8, 8, 6},
    {17, 17, 6},
    {2001, 2008, 6},
    {2010, 2010, 6},
    {2046, 2049, 6},
};

// The alternate colours of option "color2".
const TypeRange ThingColours2[] = {
    {1, 4, 2},
    {5, 6, 5},
    {13, 13, 5},
    {2014, 2015, 5},
    {7, 7, 12},
    {16, 16, 12},
    {3003, 3003, 12},
    {3005, 3005, 12},
    {8, 8, 13},
    {38, 40, 13},
    {2013, 2013, 13},
    {2022, 2026, 13},
    {2045, 2045, 13},
    {9, 9, 4},
    {58, 58, 4},
    {3001, 3002, 4},
    {3004, 3004, 4},
    {3006, 3006, 4},
    {10, 10, 6},
    {12, 12, 6},
    {15, 15, 6},
    {18, 37, 6},
    {41, 57, 6},
    {59, 63, 6},
    {2028, 2028, 6},
    {11, 11, 10},
    {14, 14, 14},
    {2035, 2035, 14},
    {17, 17, 11},
    {2012, 2012, 11},
    {2019, 2019, 11},
    {2046, 2046, 11},
    {2048, 2049, 11},
    {2001, 2002, 1},
    {2005, 2005, 1},
    {2003, 2004, 9},
    {2006, 2006, 9},
    {2007, 2008, 3},
    {2010, 2011, 3},
    {2018, 2018, 3},
    {2047, 2047, 3},
};
// Shared fallback of ThingColours and ThingColours2, so a type missing from the active table draws
// in this colour whichever set is chosen.
constexpr int16_t DefaultThingColour = 15;

// Pairs each LineDef type with two texts, a short one and a long one used in the type menus;
// shortName may be null.
struct LineDefTypeName
{
    int16_t type;
    const char *shortName;  // at most 16 characters, for the info bar
    const char *longName;
};

// The special types of LineDefs; the first two characters of each name are its trigger.
const LineDefTypeName LineDefTypeNames[] = {
    {0, "-- Normal", "-- Normal"},
    {1, "DR Door", "DR Open door (closes after 6 seconds)"},
    {2, "W1 Open door (O)", "W1 Open door (stays open)"},
    {3, "W1 Close door", "W1 Close door"},
    {4, "W1 Open door", "W1 Open door (closes after 6 seconds)"},
    {5, "W1 Raise floor?C", "W1 Raise floor to match Ne. ceiling/highest floor ?"},
    {6, "W1 Fast crushing", "W1 Start crushing ceiling (Fast)"},
    {7, "S1 Raise stairs", "S1 Raise stairs (several sectors 0/999)"},
    {8, "W1 Raise stairs", "W1 Raise stairs (several sectors 0/999)"},
    {9, "S1 Lower+neigh.T", "S1 Lower floor, raise Ne. floor & match outer texture"},
    {10, "W1 Lower lift", "W1 Lower lift (rises after 3 seconds)"},
    {11, "S- End level", "S- End level, go to next level"},
    {12, "W1 Lights max. N", "W1 Light level goes to maximum Ne. light level"},
    {13, "W1 Lights on!", "W1 Light level goes to 255"},
    {14, "S1 Raise floor>N", "S1 Raise floor to 64 above Ne. floor"},
    {15, "S1 Raise flr32 T", "S1 Raise floor up 32 and match Ne. texture and type"},
    {16, "W1 Close door 30", "W1 Close door for 30 seconds"},
    {17, "W? Blink light", "W? Start blinking lights"},
    {18, "S1 Raise floor N", "S1 Raise floor to match Ne. floor"},
    {19, "W1 Lower floor N", "W1 Lower floor to match Ne. floor"},
    {20, "S1 Raise floor T", "S1 Raise floor to match Ne. floor, texture and type"},
    {21, "S1 Lower floor<C", "S1 Lower floor for 3 seconds, then raise up to Ne. ceiling"},
    {22, "W1 Raise floor T", "W1 Raise floor to match Ne. floor, texture and type"},
    {23, "S1 Lower floor<?", "S1 Lower floor to match lowest Ne. floor ?"},
    {24, "G1 Raise floor C", "G1 Raise floor to match Ne. ceiling"},
    {25, "W1 Crushing ceil", "W1 Start crushing ceiling (Slow)"},
    {26, "DR Blue door", "DR Open door (closes after 6 seconds), Blue key"},
    {27, "DR Yellow door", "DR Open door (closes after 6 seconds), Yellow key"},
    {28, "DR Red door", "DR Open door (closes after 6 seconds), Red key"},
    {29, "S1 Open door", "S1 Open door (closes after 6 seconds)"},
    {30, "W1 Raise floor>?", "W1 Raise floor to 100-128 above Ne. floor ?"},
    {31, "D1 Door (stay O)", "D1 Open door (stays open)"},
    {32, "D1 Blue door O", "D1 Open door (stays open), Blue key"},
    {33, "D1 Red door O", "D1 Open door (stays open), Red key"},
    {34, "D1 Yellow door O", "D1 Open door (stays open), Yellow key"},
    {35, "W1 Lights out!", "W1 Light level goes to 0"},
    {36, "W1 Lower floor>N", "W1 Lower floor to 8 above Ne. floor"},
    {37, "W1 Lower floor T", "W1 Lower floor to match Ne. floor, texture and type"},
    {38, "W1 Lower floor", "W1 Lower floor to match Ne. floor ?"},
    {39, "W1 Teleport", "W1 Teleport to another sector"},
    {40, "W1 Raise ceiling", "W1 Raise ceiling to match Ne. ceiling"},
    {41, "S1 Lower ceiling", "S1 Lower ceiling to floor"},
    {42, "SR Close door", "SR Close door"},
    {43, "SR Lower ceiling", "SR Lower ceiling to floor"},
    {44, "W1 Lower ceil. >", "W1 Lower ceiling to 8 above floor"},
    {45, "SR Raise floor N", "SR Lower floor to match Ne. floor"},
    {46, "G1 Shoot to open", "G1 Open door (stays open), when shot"},
    {47, "G1 Raise floor T", "G1 Raise floor to match Ne. floor, texture and type ?"},
    {48, "-- Animated wall", "-- Animated wall (scrolls horizontally)"},
    {49, "S1 Lower ceil. >", "S1 Lower ceiling to 8 above floor"},
    {50, "S1 Open door (O)", "S1 Open door (stays open) ?"},
    {51, "S- Secret level", "S- End level, go to secret level"},
    {52, "W- End level", "W- End level, go to next level"},
    {53, "W1 Moving floor", "W1 Start moving floor (up/down every 5 seconds)"},
    {54, "W1 Stop Moving f", "W1 Stop moving floor"},
    {55, "S1 Raise floor<C", "S1 Raise floor to 8 below Ne. ceiling"},
    {56, "W1 Raise floor<C", "W1 Raise floor to 8 below Ne. ceiling"},
    {57, "W1 Stop crushing", "W1 Stop crushing ceiling"},
    {58, "W1 Raise floor32", "W1 Raise floor up 32"},
    {59, "W1 Raise floor>T", "W1 Raise floor up 8 and match Ne. texture and type"},
    {60, "SR Lower floor N", "SR Lower floor to match Ne. floor ?"},
    {61, "SR Open door (O)", "SR Open door (stays open)"},
    {62, "SR Lower lift", "SR Lower lift (rises after 3 seconds)"},
    {63, "SR Open door", "SR Open door (closes after 6 seconds)"},
    {64, "SR Raise floor C", "SR Raise floor to match Ne. ceiling"},
    {65, "SR Raise floor<C", "SR Raise floor to 8 below Ne. ceiling"},
    {66, "SR Raise flr16 T", "SR Raise floor up 16 and match Ne. texture and type"},
    {67, "SR Raise flr32 T", "SR Raise floor up 32 and match Ne. texture and type"},
    {68, "S? Lower floor T", "S? Lower floor to match Ne. floor, texture and type"},
    {69, "SR Raise floor N", "SR Raise floor to match Ne. floor"},
    {70, "SR Lower floor>N", "SR Lower floor to 8 above Ne. floor"},
    {71, "S1 Lower floor>N", "S1 Lower floor to 8 above Ne. floor"},
    {72, nullptr, "WR Lower ceiling to 8 above floor"},  // no short name
    {73, "WR Crushing ceil", "WR Start crushing ceiling (Slow)"},
    {74, "WR Stop crushing", "WR Stop crushing ceiling"},
    {75, "WR Close door", "WR Close door"},
    {76, "WR Close door 30", "WR Close door for 30 seconds"},
    {77, "WR Fast crushing", "WR Start crushing ceiling (Fast)"},
    {79, "WR Lights out!", "WR Light level goes to 0"},
    {80, "WR Lights max. N", "WR Light level goes to maximum Ne. light level"},
    {81, "WR Lights on!", "WR Light level goes to 255"},
    {82, "WR Lower floor N", "WR Lower floor to match Ne. floor"},
    {83, "WR Lower fl.maxN", "WR Lower floor to match Ne. floor ?"},
    {84, "WR Lower fl.minN", "WR Lower floor to match lowest Ne. floor ?"},
    {86, "WR Open door (O)", "WR Open door (stays open)"},
    {87, "WR Moving floor", "WR Start moving floor (up/down every 5 seconds)"},
    {88, "WR Lower lift", "WR Lower lift (rises after 3 seconds)"},
    {89, "WR Stop moving f", "WR Stop moving floor"},
    {90, "WR Open door", "WR Open door (closes after 6 seconds)"},
    {91, "WR Raise floor C", "WR Raise floor to match Ne. ceiling"},
    {92, "WR Raise floor24", "WR Raise floor up 24"},
    {93, "WR Raise flr.24T", "WR Raise floor up 24 and match Ne. texture and type"},
    {94, "WR Raise floor<C", "WR Raise floor to 8 below Ne. ceiling"},
    {95, "W1 Raise floor T", "W1 Raise floor to match Ne. floor, texture and type ?"},
    {96, "WR Raise floor72", "WR Raise floor up 72"},
    {97, "WR Teleport", "WR Teleport to another sector"},
    {98, "WR Lower floor >", "WR Lower floor to 8 above Ne. floor"},
    {101, "S1 Raise floor C", "S1 Raise floor to match Ne. ceiling"},
    {102, "S? Lower floor", "S? Lower floor to match Ne. floor"},
    {103, "S1 Open Door (O)", "S1 Open door (stays open) ?"},
    {104, "W1 Lights down N", "W1 Light level goes to minimum Ne. light level"},
};
// Pins the row count as for thing types; the type numbers have gaps (78, 85, 99 and 100 have no
// row), so the count is not the highest type plus one.
static_assert(sizeof LineDefTypeNames / sizeof LineDefTypeNames[0] == 101, "101 LineDef types");

// Linear search returning a pointer into the static table, or null when the type has no row; both
// LineDef name functions go through it, so a type missing here reads as unknown everywhere.
const LineDefTypeName *FindLineDefType(int16_t type)
{
    for (const LineDefTypeName &row : LineDefTypeNames)
        if (row.type == type)
            return &row;
    return nullptr;
}

// LineDef flag bits from the highest (8) to the lowest (0): the code shown in the info
// bar and the description offered by the flag menu.
struct LineDefFlag
{
    int16_t bit;
    const char *code;
    const char *description;
};

// Rows must keep this order: LineDefFlagsShortText writes codes left to right in it, and
// LineDefFlagName reports the first set bit it meets.
const LineDefFlag LineDefFlags[] = {
    {0x100, "Ma", "Already on the map at startup"},
    {0x080, "In", "Invisible on the map"},
    {0x040, "So", "Blocks sound"},
    {0x020, "Se", "Secret (shown as normal on the map)"},
    {0x010, "Lo", "Lower texture is \"unpegged\""},
    {0x008, "Up", "Upper texture is \"unpegged\""},
    {0x004, "2S", "Two-sided (may be transparent)"},
    {0x002, "Mo", "Monsters cannot cross this line"},
    {0x001, "Im", "Impassible"},
};

// The info bar shows at most this many characters of the flag codes, the last one a bar
// when codes were cut.
constexpr size_t LineDefFlagsShortLength = 14;

struct ThingFlag
{
    int16_t bit;
    const char *word;
};

// Each word carries its own trailing space, so WhenFlagsText can join words by plain
// concatenation; with every bit set the text is 22 characters, within its 32-byte buffer.
const ThingFlag ThingFlags[] = {
    {0x01, "D12 "}, {0x02, "D3 "}, {0x04, "D45 "}, {0x08, "Deaf "}, {0x10, "Multi "},
};

// Two texts per sector type, returned by SectorTypeShortName and SectorTypeLongName respectively.
struct SectorTypeName
{
    const char *shortName;
    const char *longName;
};

// Sector types 0 ... 16, indexed by type.
const SectorTypeName SectorTypeNames[] = {
    {"Normal", "Normal"},
    {"Blinks random.", "Light blinks randomly"},
    {"Blinks 0.5 sec", "Light blinks every 0.5 second"},
    {"Blinks 1.0 sec", "Light blinks every second"},
    {"-20% & blinks", "-10/20% health and light blinks every 0.5 second"},
    {"-10% health", "-5/10% health"},
    {"DO NOT USE!", "DO NOT USE!"},
    {"-5% health", "-2/5% health (acid floor)"},
    {"Pulsates 2 sec", "Light pulsates every 2 seconds"},
    {"Secret", "Secret (credit if discovered)"},
    {"Unknown ???", "Unknown ??? (ceiling goes down)"},
    {"-20% & end lev", "-10/20% health and end level when health <= 10%"},
    {"Pulsates", "Light smoothly pulsates"},
    {"Blinks .25 sec", "Blinks every 0.25 seconds"},
    {"Unknown ???", "Unknown ???"},
    {"DO NOT USE!", "DO NOT USE!"},
    {"-20% health", "-10/20% health"},
};
// Kept as int so FindSectorType compares a signed type against it without mixing signed and
// unsigned.
constexpr int SectorTypeCount = sizeof SectorTypeNames / sizeof SectorTypeNames[0];
static_assert(SectorTypeCount == 17, "sector types 0 to 16");

// Checks the range before indexing, since the table is indexed by the type itself: type 16 returns
// the last row, while -1 or 17 returns null.
const SectorTypeName *FindSectorType(int16_t type)
{
    if (type < 0 || type >= SectorTypeCount)
        return nullptr;
    return &SectorTypeNames[type];
}

// Object kinds 1 ... 10 (ObjThings ... ObjBlockmap), indexed by kind - 1: the singular
// name and the plural of the editor modes (none for kinds that are no mode).
struct ObjectKindNames
{
    const char *typeName;
    const char *kindName;
};

// Reject and Blockmap have a null plural, which ObjectKindName turns into BugText instead of
// returning null.
const ObjectKindNames ObjectKinds[] = {
    {"Thing", "Things"},      {"LineDef", "LineDefs & SideDefs"}, {"SideDef", "LineDefs & SideDefs"},
    {"Vertex", "Vertices"},   {"Segment", "Segments"},            {"SSector", "Seg-Sectors"},
    {"Node", "Nodes"},        {"Sector", "Sectors"},              {"Reject", nullptr},
    {"Blockmap", nullptr},
};
// Ties the table length to the highest kind, ObjBlockmap, so adding a kind without a row stops the
// build.
static_assert(sizeof ObjectKinds / sizeof ObjectKinds[0] == static_cast<size_t>(ObjBlockmap), "one row per object kind");

// Returned for any kind number outside the table, so a caller passing a bad kind gets visible text
// rather than a null pointer.
const char *const BugText = "< Bug! >";

} // namespace

// Searches the table in order; for a type with no row, such as 2009, it formats "<UNKNOWN 2009>"
// instead.
const char *ThingName(int16_t type)
{
    for (const ThingTypeName &row : ThingTypeNames)
        if (row.type == type)
            return row.name;
    // Static so the returned pointer stays valid after return; 32 bytes hold the longest case,
    // "<UNKNOWN -32768>". The next unknown lookup overwrites it.
    static char unknown[32];
    snprintf(unknown, sizeof unknown, "<UNKNOWN %04d>", type);
    return unknown;
}

// Example: type 7 gives 128, type 3001 gives 20, and type 3006 is in no row and gives 16.
int16_t ThingRadius(int16_t type)
{
    return ValueOfType(ThingRadii, type, DefaultThingRadius);
}

// Reads Color2 on every call, so changing the option changes the colours of later calls; both sets
// fall back to DefaultThingColour. Example: type 3001 is 12 in the first set and 4 in the second.
int16_t ThingColour(int16_t type)
{
    if (Color2)
        return ValueOfType(ThingColours2, type, DefaultThingColour);
    return ValueOfType(ThingColours, type, DefaultThingColour);
}

// Only the eight multiples of 45 from 0 to 315 are named, counterclockwise from East: 90 gives
// index 2, "North", while 360, -45 or 30 give "<ILLEGAL ANGLE>".
const char *AngleName(int16_t degrees)
{
    static const char *const names[] = {"East", "NorthEast", "North", "NorthWest",
                                        "West", "SouthWest", "South", "SouthEast"};
    if (degrees < 0 || degrees > 315 || degrees % 45 != 0)
        return "<ILLEGAL ANGLE>";
    return names[degrees / 45];
}

// Builds the text from scratch on each call, appending the word of each set bit in table order;
// flags 0x05 give "D12 D45 ", and flags with none of the five bits give an empty string.
const char *WhenFlagsText(int16_t flags)
{
    static char text[32];
    text[0] = '\0';
    for (const ThingFlag &flag : ThingFlags)
        if (flags & flag.bit)
            strcat(text, flag.word);
    return text;
}

// Row kind - 1 holds the singular name; kinds outside ObjThings ... ObjBlockmap give BugText
// rather than reading past the table.
const char *ObjectTypeName(int16_t kind)
{
    if (kind < ObjThings || kind > ObjBlockmap)
        return BugText;
    return ObjectKinds[kind - 1].typeName;
}

// Also gives BugText for kinds that exist but are no editor mode, Reject and Blockmap, since their
// row has no plural.
const char *ObjectKindName(int16_t kind)
{
    if (kind < ObjThings || kind > ObjBlockmap || ObjectKinds[kind - 1].kindName == nullptr)
        return BugText;
    return ObjectKinds[kind - 1].kindName;
}

// Two different failures lead to the same text: a type with no row, such as 78, and type 72, whose
// row has no short name.
const char *LineDefTypeShortName(int16_t type)
{
    const LineDefTypeName *row = FindLineDefType(type);
    if (row == nullptr || row->shortName == nullptr)
        return "?? UNKNOWN";
    return row->shortName;
}

// Unlike the short form, type 72 gets its long name here, since only the short name of that row is
// null.
const char *LineDefTypeLongName(int16_t type)
{
    const LineDefTypeName *row = FindLineDefType(type);
    if (row == nullptr)
        return "?? UNKNOWN ?";
    return row->longName;
}

// Writes one code or one dash per flag from the highest bit down, so the text is 9 to 18
// characters long; flags 0x001 give eight dashes then "Im".
const char *LineDefFlagsShortText(int16_t flags)
{
    static char text[32];
    text[0] = '\0';
    for (const LineDefFlag &flag : LineDefFlags)
        strcat(text, (flags & flag.bit) ? flag.code : "-");
    // Past 13 characters the text is cut to 13 and a bar added: with all nine bits set,
    // "MaInSoSeLoUp2SMoIm" (18) becomes "MaInSoSeLoUp2|", 14 characters.
    if (strlen(text) > LineDefFlagsShortLength - 1)
    {
        text[LineDefFlagsShortLength - 1] = '|';
        text[LineDefFlagsShortLength] = '\0';
    }
    return text;
}

// Returns the description of the highest set bit only, so several bits such as 0x005 give the
// description of 0x004 alone; flags 0, or only bits above 0x100, give "UNKNOWN".
const char *LineDefFlagName(int16_t flags)
{
    for (const LineDefFlag &flag : LineDefFlags)
        if (flags & flag.bit)
            return flag.description;
    return "UNKNOWN";
}

// Types outside 0 ... 16 get the same text as rows 6 and 15, so the text alone cannot tell them
// apart from those types.
const char *SectorTypeShortName(int16_t type)
{
    const SectorTypeName *row = FindSectorType(type);
    return row != nullptr ? row->shortName : "DO NOT USE!";
}

// Same fallback as the short form; every long name in the table is non-null, so no further check
// is needed.
const char *SectorTypeLongName(int16_t type)
{
    const SectorTypeName *row = FindSectorType(type);
    return row != nullptr ? row->longName : "DO NOT USE!";
}
