// The words shown for level numbers, and the drawing radius and colour of thing types.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "level/level.h"
#include "properties/names.h"
#include "startup/options.h"

namespace
{

// One table row: a number given to a naming function and the text it must return.
struct NumberToText
{
    int16_t number;
    const char *text;
};

// One table row: a number given to a lookup and the number it must return.
struct NumberToNumber
{
    int16_t number;
    int16_t value;
};

// Restores the normal thing colours after a test that sets "color2".
class AlternateColours : public testing::Test
{
protected:
    // Color2 is a global option, so it is set only for this fixture and cleared in TearDown, which
    // NormalSet's assertion relies on.
    void SetUp() override { Color2 = 1; }
    void TearDown() override { Color2 = 0; }
};

} // namespace

TEST(ThingName, KnownTypesByNameOthersAsUnknownWithFourDigits)
{
    // Unknown types print their number in four places padded with zeros. A minus sign takes one of
    // the four, so -5 gives "-005", and a five-digit number such as 32767 is printed whole.
    const NumberToText cases[] = {
        {1, "Player 1 Start"},   {7, "Spider Boss"},      {11, "DEATHMATCH Start"},   {26, "Twitching Impaled Body"},
        {63, "Swaying Body 2"},  {2001, "Shotgun"},       {2035, "Barrel"},           {2045, "Lite Amp. Goggles"},
        {3006, "Lost Soul"},     {0, "<UNKNOWN 0000>"},   {64, "<UNKNOWN 0064>"},     {2009, "<UNKNOWN 2009>"},
        {3007, "<UNKNOWN 3007>"}, {-5, "<UNKNOWN -005>"}, {32767, "<UNKNOWN 32767>"},
    };
    for (const NumberToText &c : cases)
        EXPECT_STREQ(ThingName(c.number), c.text) << c.number;
}

TEST(ThingName, KnowsNinetySevenTypes)
{
    int known = 0;
    // The counter is an int, so the loop covers the whole int16_t range without wrapping. A type
    // counts as known unless its name begins with the eight characters "<UNKNOWN".
    for (int type = -32768; type <= 32767; type++)
        known += strncmp(ThingName(static_cast<int16_t>(type)), "<UNKNOWN", 8) != 0;
    EXPECT_EQ(known, 97);
}

TEST(ThingRadius, ByType)
{
    // Type 7 has the largest radius, 128. Types outside the table, such as 0 and -7, fall back to
    // 16, the same as the listed small types.
    const NumberToNumber cases[] = {
        {7, 128},  {16, 40},   {54, 32},   {58, 30},   {3002, 30}, {3005, 31}, {3003, 24}, {2035, 10},
        {5, 20},   {6, 20},    {8, 20},    {9, 20},    {13, 20},   {17, 20},   {38, 20},   {40, 20},
        {2001, 20}, {2008, 20}, {2010, 20}, {2015, 20}, {2018, 20}, {2019, 20}, {2022, 20}, {2026, 20},
        {2045, 20}, {2049, 20}, {3001, 20}, {3004, 20}, {1, 16},    {37, 16},   {41, 16},   {2009, 16},
        {2016, 16}, {2020, 16}, {2027, 16}, {2044, 16}, {2050, 16}, {3006, 16}, {0, 16},    {-7, 16},
    };
    for (const NumberToNumber &c : cases)
        EXPECT_EQ(ThingRadius(c.number), c.value) << c.number;
}

TEST(ThingColour, NormalSet)
{
    // An assertion rather than an expectation: if an earlier test had left Color2 set, every row
    // below would check the wrong set.
    ASSERT_EQ(Color2, 0);
    // Types with no colour of their own, such as 0 and -1, come out as 15.
    const NumberToNumber cases[] = {
        {1, 2},     {4, 2},     {11, 2},    {5, 10},    {6, 10},    {13, 10},   {38, 10},   {40, 10},
        {2011, 10}, {2015, 10}, {2018, 10}, {2019, 10}, {2022, 10}, {2026, 10}, {2045, 10}, {7, 12},
        {9, 12},    {16, 12},   {58, 12},   {3001, 12}, {3006, 12}, {8, 6},     {17, 6},    {2001, 6},
        {2008, 6},  {2010, 6},  {2046, 6},  {2049, 6},  {10, 15},   {2035, 15}, {2028, 15}, {3007, 15},
        {0, 15},    {-1, 15},
    };
    for (const NumberToNumber &c : cases)
        EXPECT_EQ(ThingColour(c.number), c.value) << c.number;
}

TEST_F(AlternateColours, AlternateSet)
{
    // The alternate set moves many types, so type 5 is 10 in the normal set but 5 here. Types
    // outside it, such as 64, 0 and 2009, still give 15.
    const NumberToNumber cases[] = {
        {1, 2},     {4, 2},     {5, 5},     {6, 5},     {13, 5},    {2014, 5},  {2015, 5},  {7, 12},
        {16, 12},   {3003, 12}, {3005, 12}, {8, 13},    {38, 13},   {40, 13},   {2013, 13}, {2022, 13},
        {2026, 13}, {2045, 13}, {9, 4},     {58, 4},    {3001, 4},  {3002, 4},  {3004, 4},  {3006, 4},
        {10, 6},    {12, 6},    {15, 6},    {18, 6},    {37, 6},    {41, 6},    {57, 6},    {59, 6},
        {63, 6},    {2028, 6},  {11, 10},   {14, 14},   {2035, 14}, {17, 11},   {2012, 11}, {2019, 11},
        {2046, 11}, {2048, 11}, {2049, 11}, {2001, 1},  {2002, 1},  {2005, 1},  {2003, 9},  {2004, 9},
        {2006, 9},  {2007, 3},  {2008, 3},  {2010, 3},  {2011, 3},  {2018, 3},  {2047, 3},  {64, 15},
        {0, 15},    {2009, 15},
    };
    for (const NumberToNumber &c : cases)
        EXPECT_EQ(ThingColour(c.number), c.value) << c.number;
}

TEST(AngleName, EveryEighthOfATurnOthersIllegal)
{
    // Only the eight exact multiples of 45 from 0 to 315 have names. No wrapping is applied, so
    // 360, -45, 46 and -32768 all read "<ILLEGAL ANGLE>".
    const NumberToText cases[] = {
        {0, "East"},     {45, "NorthEast"}, {90, "North"},  {135, "NorthWest"},       {180, "West"},
        {225, "SouthWest"}, {270, "South"}, {315, "SouthEast"}, {46, "<ILLEGAL ANGLE>"}, {-45, "<ILLEGAL ANGLE>"},
        {360, "<ILLEGAL ANGLE>"}, {1, "<ILLEGAL ANGLE>"}, {-32768, "<ILLEGAL ANGLE>"},
    };
    for (const NumberToText &c : cases)
        EXPECT_STREQ(AngleName(c.number), c.text) << c.number;
}

TEST(WhenFlagsText, WordsOfTheSetBitsEachWithItsBlank)
{
    // Bits 0 to 4 each add a word and a blank, in bit order. For example, 7 (bits 0, 1 and 2)
    // gives "D12 D3 D45 ", while 0x20 has none of those bits and gives the empty string.
    const NumberToText cases[] = {
        {0, ""},
        {7, "D12 D3 D45 "},
        {24, "Deaf Multi "},
        {1, "D12 "},
        {0x1F, "D12 D3 D45 Deaf Multi "},
        {0x20, ""},
        {-1, "D12 D3 D45 Deaf Multi "},  // higher bits are ignored
    };
    for (const NumberToText &c : cases)
        EXPECT_STREQ(WhenFlagsText(c.number), c.text) << c.number;
}

TEST(ObjectNames, SingularAndPluralOfEveryKind)
{
    struct Case
    {
        int16_t kind;
        const char *typeName;
        const char *kindName;
    };
    // Kinds 0, 11 and -1 fall outside the known kinds. LineDefs and SideDefs share one plural, and
    // Reject and Blockmap have a singular name but no plural.
    const Case cases[] = {
        {ObjThings, "Thing", "Things"},
        {ObjLineDefs, "LineDef", "LineDefs & SideDefs"},
        {ObjSideDefs, "SideDef", "LineDefs & SideDefs"},
        {ObjVertexes, "Vertex", "Vertices"},
        {ObjSegs, "Segment", "Segments"},
        {ObjSSectors, "SSector", "Seg-Sectors"},
        {ObjNodes, "Node", "Nodes"},
        {ObjSectors, "Sector", "Sectors"},
        {ObjReject, "Reject", "< Bug! >"},
        {ObjBlockmap, "Blockmap", "< Bug! >"},
        {0, "< Bug! >", "< Bug! >"},
        {11, "< Bug! >", "< Bug! >"},
        {-1, "< Bug! >", "< Bug! >"},
    };
    for (const Case &c : cases)
    {
        EXPECT_STREQ(ObjectTypeName(c.kind), c.typeName) << c.kind;
        EXPECT_STREQ(ObjectKindName(c.kind), c.kindName) << c.kind;
    }
}

TEST(LineDefTypeNames, ShortAndLongNames)
{
    struct Case
    {
        int16_t type;
        const char *shortName;
        const char *longName;
    };
    // The two tables differ: type 72 has only a long name, while 78, 85, 99, 100 and 105 are
    // unknown in both. Unknown long names add " ?" to the short form.
    const Case cases[] = {
        {0, "-- Normal", "-- Normal"},
        {1, "DR Door", "DR Open door (closes after 6 seconds)"},
        {9, "S1 Lower+neigh.T", "S1 Lower floor, raise Ne. floor & match outer texture"},
        {45, "SR Raise floor N", "SR Lower floor to match Ne. floor"},
        {72, "?? UNKNOWN", "WR Lower ceiling to 8 above floor"},
        {77, "WR Fast crushing", "WR Start crushing ceiling (Fast)"},
        {78, "?? UNKNOWN", "?? UNKNOWN ?"},
        {85, "?? UNKNOWN", "?? UNKNOWN ?"},
        {99, "?? UNKNOWN", "?? UNKNOWN ?"},
        {100, "?? UNKNOWN", "?? UNKNOWN ?"},
        {103, "S1 Open Door (O)", "S1 Open door (stays open) ?"},
        {104, "W1 Lights down N", "W1 Light level goes to minimum Ne. light level"},
        {105, "?? UNKNOWN", "?? UNKNOWN ?"},
        {-1, "?? UNKNOWN", "?? UNKNOWN ?"},
    };
    for (const Case &c : cases)
    {
        EXPECT_STREQ(LineDefTypeShortName(c.type), c.shortName) << c.type;
        EXPECT_STREQ(LineDefTypeLongName(c.type), c.longName) << c.type;
    }
}

// The short names fit the info bar, every name starts with a trigger code, and 101 types
// are known.
TEST(LineDefTypeNames, ShortNamesFitAndStartWithTheTrigger)
{
    // Every trigger is two characters; hasTrigger also requires a blank as the third character of
    // the name.
    const char *const triggers[] = {"W1", "WR", "S1", "SR", "G1", "D1", "DR", "S-", "W-", "--", "W?", "S?"};
    auto hasTrigger = [&](const char *name) {
        for (const char *t : triggers)
            if (strncmp(name, t, 2) == 0 && name[2] == ' ')
                return true;
        return false;
    };
    int known = 0;
    // The scan from -100 to 200 must find all 101 known types. Every short name, known or not, is
    // held to the 16-character limit.
    for (int type = -100; type <= 200; type++)
    {
        const char *shortName = LineDefTypeShortName(static_cast<int16_t>(type));
        const char *longName = LineDefTypeLongName(static_cast<int16_t>(type));
        EXPECT_LE(strlen(shortName), 16u) << type;
        // A type is known by its long name. A known type may still lack a short name, as 72 does,
        // so the trigger comparison is made only when both names are known.
        if (strcmp(longName, "?? UNKNOWN ?") == 0)
            continue;
        known++;
        EXPECT_TRUE(hasTrigger(longName)) << type;
        if (strcmp(shortName, "?? UNKNOWN") != 0)
        {
            EXPECT_EQ(std::string(shortName, 2), std::string(longName, 2)) << type;
        }
    }
    EXPECT_EQ(known, 101);
}

TEST(LineDefFlagsShortText, CodesOrDashesFromBitEightDown)
{
    // From bit 8 down to bit 0, each set bit gives a two-letter code and each clear bit a single
    // dash. For example, 0x21 sets bits 5 and 0 and gives "---Se----Im", 11 characters. A result
    // of 14 or more characters keeps its first 13 and ends in a bar.
    const NumberToText cases[] = {
        {0, "---------"},
        {1, "--------Im"},
        {4, "------2S--"},
        {0x100, "Ma--------"},
        {0x21, "---Se----Im"},
        {511, "MaInSoSeLoUp2|"},
        {1023, "MaInSoSeLoUp2|"},  // bits 9 and above are ignored
        {0x1F8, "MaInSoSeLoUp-|"},  // 15 characters: cut to 14, the last a bar
        {0x1F0, "MaInSoSeLo---|"},  // 14 characters: the last becomes a bar
        {0x1E0, "MaInSoSe-----"},   // 13 characters: kept
    };
    for (const NumberToText &c : cases)
        EXPECT_STREQ(LineDefFlagsShortText(c.number), c.text) << c.number;
}

TEST(LineDefFlagName, DescriptionOfTheHighestSetBit)
{
    // Only the highest set bit among bits 0 to 8 is described, so 0x24 (bits 5 and 2) names bit 5.
    // Both 0 and 0x200 have none of those bits and read "UNKNOWN".
    const NumberToText cases[] = {
        {0x100, "Already on the map at startup"},
        {0x80, "Invisible on the map"},
        {0x40, "Blocks sound"},
        {0x20, "Secret (shown as normal on the map)"},
        {0x10, "Lower texture is \"unpegged\""},
        {0x08, "Upper texture is \"unpegged\""},
        {0x04, "Two-sided (may be transparent)"},
        {0x02, "Monsters cannot cross this line"},
        {0x01, "Impassible"},
        {0x24, "Secret (shown as normal on the map)"},
        {0x1FF, "Already on the map at startup"},
        {0, "UNKNOWN"},
        {0x200, "UNKNOWN"},
    };
    for (const NumberToText &c : cases)
        EXPECT_STREQ(LineDefFlagName(c.number), c.text) << c.number;
}

TEST(SectorTypeNames, ShortAndLongNamesOutsideTheTableDoNotUse)
{
    struct Case
    {
        int16_t type;
        const char *shortName;
        const char *longName;
    };
    const Case cases[] = {
        {0, "Normal", "Normal"},
        {1, "Blinks random.", "Light blinks randomly"},
        {4, "-20% & blinks", "-10/20% health and light blinks every 0.5 second"},
        {6, "DO NOT USE!", "DO NOT USE!"},
        {9, "Secret", "Secret (credit if discovered)"},
        {11, "-20% & end lev", "-10/20% health and end level when health <= 10%"},
        {14, "Unknown ???", "Unknown ???"},
        {15, "DO NOT USE!", "DO NOT USE!"},
        {16, "-20% health", "-10/20% health"},
        {17, "DO NOT USE!", "DO NOT USE!"},
        {-1, "DO NOT USE!", "DO NOT USE!"},
        {32767, "DO NOT USE!", "DO NOT USE!"},
    };
    for (const Case &c : cases)
    {
        EXPECT_STREQ(SectorTypeShortName(c.type), c.shortName) << c.type;
        EXPECT_STREQ(SectorTypeLongName(c.type), c.longName) << c.type;
    }
}
