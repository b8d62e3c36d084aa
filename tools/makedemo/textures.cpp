// The wall textures: which patches make each one, and the "TEXTURE1", "TEXTURE2" and
// "PNAMES" entries that describe them.
#include <stdexcept>

#include "demo.h"

namespace
{

// A texture record's fixed part before its patch placements.
constexpr int TextureHeaderSize = 22;
// Each patch placement is five 16-bit fields: x, y, patch number, then the two constant fields
// written after them.
constexpr int PatchPlacementSize = 10;

// Finds a patch's index by a linear search of PatchNames, the order BuildPnames also writes, so
// the index names the matching PNAMES entry; a name listed twice gives its first index.
int PatchNumber(const std::string &name)
{
    std::vector<std::string> names = PatchNames();
    for (size_t i = 0; i < names.size(); i++)
        if (names[i] == name)
            return static_cast<int>(i);
    // An unknown patch name ends the whole lump build with an exception instead of writing an
    // index that names no patch.
    throw std::runtime_error("texture uses an unknown patch " + name);
}

}  // namespace

const std::vector<TextureDefinition> &Texture1Definitions()
{
    // Built once, on the first call, and kept for the program's life, so the returned reference
    // stays valid; each entry is name, width, height and its patches as name, x, y.
    static const std::vector<TextureDefinition> textures = {
        {"GRAY1", 64, 128, {{"WGRAY1", 0, 0}}},
        {"GRAY2", 64, 128, {{"WGRAY1", 0, 0}, {"WPIPE", 0, 40}, {"WPIPE", 0, 88}}},
        {"GRAY4", 64, 128, {{"WGRAY4", 0, 0}}},
        {"GRAY5", 128, 128, {{"WGRAY4", 0, 0}, {"WGRAY4", 64, 0}}},
        {"ICKWALL2", 64, 128, {{"WICK2", 0, 0}}},
        {"ICKWALL3", 64, 128, {{"WICK2", 0, 0}, {"WLAMP", 16, 40}}},
        {"BIGDOOR2", 128, 128, {{"WDOOR2", 0, 0}}},
        {"BIGDOOR3", 128, 128, {{"WDOORL", 0, 0}, {"WDOORL", 64, 0}, {"WBOLTS", 32, 0}}},
        {"DOORTRAK", 8, 128, {{"WTRACK", 0, 0}}},
        {"SHAWN2", 64, 128, {{"WSHAWN", 0, 0}}},
        {"SHAWN3", 64, 128, {{"WSHAWN", 0, 0}, {"WBOLTS", 0, 0}}},
        {"BRICK1", 128, 128, {{"WBRICK1", 0, 0}, {"WBRICK1", 64, 0}}},
        {"BRICK2", 64, 128, {{"WBRICK2", 0, 0}}},
        {"BRICKLIT", 128, 128, {{"WBRICK1", 0, 0}, {"WBRICK1", 64, 0}, {"WLAMP", 48, 32}}},
        // The first stone patch starts left of the texture: its first 32 columns are cut off.
        {"STONE1", 128, 128, {{"WSTONE1", -32, 0}, {"WSTONE1", 32, 0}, {"WSTONE1", 96, 0}}},
        {"STONE2", 64, 128, {{"WSTONE2", 0, 0}}},
        {"WOOD1", 64, 128, {{"WWOOD1", 0, 0}}},
        {"WOOD3", 128, 128, {{"WWOOD2", 0, 0}, {"WWOOD2", 64, 0}, {"WBEAM", 0, 0}, {"WBEAM", 64, 0}}},
        {"METAL1", 64, 128, {{"WMETAL1", 0, 0}}},
        {"METAL2", 64, 64, {{"WMETAL2", 0, 0}}},
        {"PANEL1", 64, 128, {{"WPANEL1", 0, 0}}},
        {"TECH1", 128, 128, {{"WTECH1", 0, 0}, {"WTECH2", 64, 0}}},
        {"COMPUTE1", 128, 128, {{"WTECH1", 0, 0}, {"WTECH1", 64, 0}, {"WSCREEN", 40, 24}}},
        {"SUPPORT1", 32, 128, {{"WSUPP1", 0, 0}}},
        {"SW1GRAY", 64, 128, {{"WGRAY4", 0, 0}, {"WSWOFF", 16, 64}}},
        {"SW2GRAY", 64, 128, {{"WGRAY4", 0, 0}, {"WSWON", 16, 64}}},
        {"EXITSIGN", 64, 16, {{"WEXIT", 0, 0}}},
        {"STEP1", 64, 16, {{"WSTEP1", 0, 0}}},
        {"STEP2", 64, 16, {{"WSTEP2", 0, 0}}},
        {"SKY1", 256, 128, {{"WSKY1", 0, 0}, {"WSKY2", 64, 0}, {"WSKY1", 128, 0}, {"WSKY2", 192, 0}}},
        {"MIDGRATE", 128, 128, {{"WGRATE", 0, 0}, {"WGRATE", 64, 0}}},
        {"MIDBARS", 64, 128, {{"WBARS", 0, 0}}},
    };
    return textures;
}

const std::vector<TextureDefinition> &Texture2Definitions()
{
    // Laid out as the TEXTURE1 list; every patch named here must also be in PatchNames or
    // BuildTextureLump throws.
    static const std::vector<TextureDefinition> textures = {
        {"MARBLE1", 128, 128, {{"WMARB1", 0, 0}, {"WMARB1", 64, 0}}},
        {"MARBLE2", 64, 128, {{"WMARB2", 0, 0}}},
        {"ROCK1", 128, 128, {{"WROCK1", 0, 0}, {"WROCK1", 64, 0}}},
        {"ROCK2", 64, 128, {{"WROCK2", 0, 0}}},
        {"CAVE1", 192, 128, {{"WROCK2", 0, 0}, {"WROCK1", 64, 0}, {"WROCK2", 128, 0}}},
        {"SKIN1", 64, 128, {{"WSKIN1", 0, 0}}},
        {"PIPES1", 128, 128, {{"WMETAL1", 0, 0}, {"WMETAL1", 64, 0}, {"WPIPE", 0, 20}, {"WPIPE", 64, 20},
                              {"WPIPE", 0, 100}, {"WPIPE", 64, 100}}},
        {"WINDOW1", 64, 128, {{"WSTONE2", 0, 0}, {"WBARS", 0, 0}}},
        {"SKY2", 256, 128, {{"WSKY3", 0, 0}, {"WSKY3", 64, 0}, {"WSKY3", 128, 0}, {"WSKY3", 192, 0}}},
        {"SKY3", 256, 128, {{"WSKY4", 0, 0}, {"WSKY4", 64, 0}, {"WSKY4", 128, 0}, {"WSKY4", 192, 0}}},
        {"CRATE1", 64, 64, {{"WCRATE", 0, 0}}},
        {"CRATE2", 128, 64, {{"WCRATE", 0, 0}, {"WCRATE", 64, 0}}},
        {"TECHLITE", 64, 128, {{"WPANEL1", 0, 0}, {"WLAMP", 16, 16}, {"WLAMP", 16, 88}}},
    };
    return textures;
}

// Builds a TEXTURE1 or TEXTURE2 lump in two passes: first the count and every record's offset,
// worked out from patch counts alone, then the records themselves.
std::vector<uint8_t> BuildTextureLump(const std::vector<TextureDefinition> &textures)
{
    std::vector<uint8_t> bytes;
    PutInt32(bytes, static_cast<int32_t>(textures.size()));
    // The first record starts after the 4-byte count and one 4-byte offset per texture: for the 32
    // textures of TEXTURE1 that is 4 + 128 = 132.
    int32_t offset = 4 + 4 * static_cast<int32_t>(textures.size());
    for (const TextureDefinition &t : textures)
    {
        PutInt32(bytes, offset);
        // A record takes 22 bytes plus 10 per patch, so GRAY2 with three patches takes 22 + 30 =
        // 52 and the next record's offset is 52 later.
        offset += TextureHeaderSize + PatchPlacementSize * static_cast<int32_t>(t.patches.size());
    }
    // The records go out in the same order as the offsets above, so each offset lands on its own
    // record.
    for (const TextureDefinition &t : textures)
    {
        PutName8(bytes, t.name);
        PutInt32(bytes, 0);  // masked flag, unused
        PutInt16(bytes, t.width);
        PutInt16(bytes, t.height);
        PutInt32(bytes, 0);  // column directory, unused
        PutInt16(bytes, static_cast<int32_t>(t.patches.size()));
        for (const PatchPlacement &p : t.patches)
        {
            // Offsets may be negative, as STONE1's -32 is, and are written as signed 16-bit
            // values.
            PutInt16(bytes, p.x);
            PutInt16(bytes, p.y);
            // PatchNumber may throw here with the lump half built; the exception leaves the
            // function, so no partial lump is returned.
            PutInt16(bytes, PatchNumber(p.patch));
            PutInt16(bytes, 1);  // step direction
            PutInt16(bytes, 0);  // colour map
        }
    }
    return bytes;
}

std::vector<uint8_t> BuildPnames()
{
    // The names go out in PatchNames order, the order PatchNumber's indices refer to.
    std::vector<std::string> names = PatchNames();
    std::vector<uint8_t> bytes;
    // A 32-bit count comes first, then each name as PutName8 writes it.
    PutInt32(bytes, static_cast<int32_t>(names.size()));
    for (const std::string &name : names)
        PutName8(bytes, name);
    return bytes;
}
