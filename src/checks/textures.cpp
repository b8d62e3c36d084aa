// The texture checks. Missing textures: a Sector without flats or with impossible heights
// cannot be played; a wall that the player will see but that has no texture is offered the
// default texture. Texture names: every flat and wall texture must be one the main and
// patch archives define.
#include <cstdio>
#include <strings.h>

#include "checks/check_support.h"
#include "checks/checks.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/texture_names.h"
#include "startup/errors.h"
#include "startup/options.h"

namespace
{
// The largest difference between a Sector's ceiling and floor.
constexpr int32_t MaxSectorHeight = 1023;
// Between two sky ceilings no upper texture is needed.
constexpr const char *SkyFlat = "F_SKY1";

// A name field as a terminated text of at most 8 characters.
struct FieldText
{
    char text[9];
    explicit FieldText(const char field[8])
    {
        snprintf(text, sizeof text, "%.8s", field);
    }
};

// The first Sector that cannot be played: no flat, or a ceiling below the floor or too high
// above it. Returns false after such a fault.
bool CheckSectors()
{
    for (int16_t s = 0; s < SectorCount; s++)
    {
        const Sector &sector = Sectors[s];
        const char *format1, *line2;
        if (NameIs(sector.ceilingTexture, "-"))
        {
            format1 = "Error: Sector #%d has no ceiling texture";
            line2 = "You probaly used a brain-damaged editor to do that...";
        }
        else if (NameIs(sector.floorTexture, "-"))
        {
            format1 = "Error: Sector #%d has no floor texture";
            line2 = "You probaly used a brain-damaged editor to do that...";
        }
        else if (sector.ceilingHeight < sector.floorHeight)
        {
            format1 = "Error: Sector #%d has its ceiling lower than its floor";
            line2 = "The textures will never be displayed if you cannot go there";
        }
        else if (int32_t{sector.ceilingHeight} - sector.floorHeight > MaxSectorHeight)
        {
            format1 = "Error: Sector #%d has its ceiling too high";
            line2 = "The maximum difference allowed is 1023 (ceiling - floor)";
        }
        else
            continue;
        char line1[80];
        snprintf(line1, sizeof line1, format1, s);
        ReportCheckFailure(-1, -1, line1, line2, 1);
        GoToObject(ObjSectors, s);
        return false;
    }
    return true;
}

// Offers the default for a missing wall texture. Returns false when the user asked to see
// the LineDef instead.
bool OfferDefault(int16_t lineDef, char field[8], const char *line1, const char *defaultName)
{
    char line2[80];
    snprintf(line2, sizeof line2, "Do you want to set the texture to \"%s\" and continue?", defaultName);
    if (ReportCheckFailure(-1, -1, line1, line2, 0))
    {
        GoToObject(ObjLineDefs, lineDef);
        return false;
    }
    SetNameField(field, defaultName);
    LevelChanged = 1;
    ShowCheckingNotice(-1, -1);
    return true;
}

// The walls of LineDef i that the player sees without a texture. Returns false when the
// user asked to see the LineDef.
bool CheckWalls(int16_t i)
{
    const LineDef &lineDef = LineDefs[i];
    int16_t s1 = SectorOfSideDef(lineDef.sideDef1), s2 = SectorOfSideDef(lineDef.sideDef2);
    char line1[100];
    if (s1 >= 0 && s2 < 0)
    {
        SideDef &side = SideDefs[lineDef.sideDef1];
        if (!NameIs(side.normalTexture, "-"))
            return true;
        snprintf(line1, sizeof line1, "Error in one-sided Linedef #%d: SideDef #%d has no normal texture", i,
                 lineDef.sideDef1);
        return OfferDefault(i, side.normalTexture, line1, DefaultWallTexture);
    }
    if (s1 < 0 || s2 < 0)
        return true;
    const Sector &front = Sectors[s1], &back = Sectors[s2];
    SideDef &first = SideDefs[lineDef.sideDef1];
    SideDef &second = SideDefs[lineDef.sideDef2];
    bool bothSky = NameIs(front.ceilingTexture, SkyFlat) && NameIs(back.ceilingTexture, SkyFlat);
    // Where a step in the ceiling or the floor shows a wall, in the order they are asked.
    struct SeenWall
    {
        bool seen;
        const char *side, *part;
        int16_t sideDef;
        char *field;
        const char *defaultName;
    };
    const SeenWall walls[] = {
        {back.ceilingHeight < front.ceilingHeight && !bothSky, "first", "upper", lineDef.sideDef1, first.upperTexture,
         DefaultUpperTexture},
        {front.floorHeight < back.floorHeight, "first", "lower", lineDef.sideDef1, first.lowerTexture,
         DefaultLowerTexture},
        {front.ceilingHeight < back.ceilingHeight && !bothSky, "second", "upper", lineDef.sideDef2,
         second.upperTexture, DefaultUpperTexture},
        {back.floorHeight < front.floorHeight, "second", "lower", lineDef.sideDef2, second.lowerTexture,
         DefaultLowerTexture},
    };
    for (const SeenWall &wall : walls)
    {
        if (!wall.seen || !NameIs(wall.field, "-"))
            continue;
        snprintf(line1, sizeof line1, "Error in %s SideDef of Linedef #%d: SideDef #%d has no %s texture", wall.side,
                 i, wall.sideDef, wall.part);
        if (!OfferDefault(i, wall.field, line1, wall.defaultName))
            return false;
    }
    return true;
}

// Reports a name that is not in its list. Returns false when the user asked to see the
// object.
bool ReportInvalidName(const char *format1, int16_t n, const char *format2, const char field[8])
{
    char line1[80], line2[80];
    snprintf(line1, sizeof line1, format1, n);
    snprintf(line2, sizeof line2, format2, FieldText(field).text);
    if (ReportCheckFailure(-1, -1, line1, line2, 0))
        return false;
    ShowCheckingNotice(-1, -1);
    return true;
}
}  // namespace

void VerifyMissingTextures()
{
    WriteLog("\nVerifying textures...\n");
    ShowCheckingNotice(-1, -1);
    if (!CheckSectors())
        return;
    for (int16_t i = 0; i < LineDefCount; i++)
        if (!CheckWalls(i))
            return;
}

int16_t NameInList(const char *name, char **list, int16_t count)
{
    for (int16_t i = 0; i < count; i++)
        if (strncasecmp(name, list[i], 8) == 0)
            return 1;
    return 0;
}

void VerifyTextureNames()
{
    WriteLog("\nVerifying texture names...\n");
    const char *flatNote = "The name \"%s\" is not a floor/ceiling texture";
    for (int16_t s = 0; s < SectorCount; s++)
    {
        const Sector &sector = Sectors[s];
        if ((!NameInList(FieldText(sector.ceilingTexture).text, FlatNames, FlatCount) &&
             !ReportInvalidName("Invalid ceiling texture in Sector #%d", s, flatNote, sector.ceilingTexture)) ||
            (!NameInList(FieldText(sector.floorTexture).text, FlatNames, FlatCount) &&
             !ReportInvalidName("Invalid floor texture in Sector #%d", s, flatNote, sector.floorTexture)))
        {
            GoToObject(ObjSectors, s);
            return;
        }
    }
    const char *wallNote = "The name \"%s\" is not a wall texture";
    for (int16_t d = 0; d < SideDefCount; d++)
    {
        const SideDef &side = SideDefs[d];
        if ((!NameInList(FieldText(side.upperTexture).text, WallTextureNames, WallTextureCount) &&
             !ReportInvalidName("Invalid upper texture in SideDef #%d", d, wallNote, side.upperTexture)) ||
            (!NameInList(FieldText(side.lowerTexture).text, WallTextureNames, WallTextureCount) &&
             !ReportInvalidName("Invalid lower texture in SideDef #%d", d, wallNote, side.lowerTexture)) ||
            (!NameInList(FieldText(side.normalTexture).text, WallTextureNames, WallTextureCount) &&
             !ReportInvalidName("Invalid normal texture in SideDef #%d", d, wallNote, side.normalTexture)))
        {
            GoToObject(ObjSideDefs, d);
            return;
        }
    }
}
