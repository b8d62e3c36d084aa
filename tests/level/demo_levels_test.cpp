// Every level and both name lists of the demo main archive load, with every reference in
// range: the checks that refuse damaged levels refuse none of ours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "level/level.h"
#include "level/level_archive.h"
#include "level/load.h"
#include "level/texture_names.h"
#include "makedemo/demo_archive.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace
{

// The fixture writes every demo entry, in its own order, as one lump of the main archive. The
// archive's directory therefore lines up with DemoEntries(), so the indices FindDemoEntry returns
// name the same lumps that LoadLevel reads.
class DemoArchiveLevels : public testing::Test
{
protected:
    // Member objects are built before SetUp runs, so the scratch folder exists before
    // OpenMainArchive writes MAIN.WAD.
    ScratchFolder folder;
    void SetUp() override
    {
        std::vector<Lump> lumps;
        for (const DemoEntry &entry : DemoEntries())
            lumps.push_back({entry.name, entry.data});
        OpenMainArchive(lumps);
    }
    // Closing every archive and freeing the name lists here keeps one test's main archive from
    // leaking into the next.
    void TearDown() override { CloseLevelArchives(); }
};

} // namespace

TEST_F(DemoArchiveLevels, EveryLevelLoadsWithItsReferencesInRange)
{
    // Episodes 1 to 3 with missions 1 to 9 give 27 levels, E1M1 through E3M9, and each of them
    // must have a marker.
    for (int episode = 1; episode <= 3; episode++)
        for (int mission = 1; mission <= 9; mission++)
        {
            std::string name = "E" + std::to_string(episode) + "M" + std::to_string(mission);
            int marker = FindDemoEntry(name);
            ASSERT_GE(marker, 0) << name;
            // A lump's size is looked up by name relative to this level's marker, so each level is
            // compared with its own lumps and not with the first lump of that name in the archive.
            auto lumpSize = [&](const char *lump) {
                return DemoEntries()[FindDemoEntry(lump, marker)].data.size();
            };

            LoadLevel(static_cast<int16_t>(episode), static_cast<int16_t>(mission));

            // Each count must equal the whole records its lump holds. For example, a lump of 10
            // Thing records gives ThingCount 10.
            EXPECT_EQ(static_cast<size_t>(ThingCount), lumpSize("THINGS") / ThingSize) << name;
            EXPECT_EQ(static_cast<size_t>(LineDefCount), lumpSize("LINEDEFS") / LineDefSize) << name;
            EXPECT_EQ(static_cast<size_t>(SideDefCount), lumpSize("SIDEDEFS") / SideDefSize) << name;
            EXPECT_EQ(static_cast<size_t>(SectorCount), lumpSize("SECTORS") / SectorSize) << name;
            // This is at most rather than equal, because loading drops vertices that no LineDef
            // uses.
            EXPECT_LE(static_cast<size_t>(VertexCount), lumpSize("VERTEXES") / VertexSize) << name;
            EXPECT_GT(LineDefCount, 0) << name;
            for (int n = 0; n < LineDefCount; n++)
            {
                // ASSERT stops at the first bad reference, so one damaged level reports one
                // LineDef instead of flooding the output.
                ASSERT_TRUE(LineDefs[n].start >= 0 && LineDefs[n].start < VertexCount) << name << " LineDef " << n;
                ASSERT_TRUE(LineDefs[n].end >= 0 && LineDefs[n].end < VertexCount) << name << " LineDef " << n;
            }
            // The level is freed before the next one loads, so each iteration starts from an empty
            // level.
            FreeLevel();
        }
}

TEST_F(DemoArchiveLevels, NameListsHoldEveryTextureAndFlatTheEditorUsesByDefault)
{
    // The loaders may print while reading the name lists. The captured text is thrown away so it
    // stays out of the test output.
    testing::internal::CaptureStdout();
    LoadWallTextureNames();
    LoadFlatNames();
    testing::internal::GetCapturedStdout();

    // The first 32-bit number of a texture lump is read as the count of textures it defines.
    auto count = [](const char *entry) {
        const std::vector<uint8_t> &data = DemoEntries()[FindDemoEntry(entry)].data;
        return Int32At(data, 0);
    };
    // The loaded list holds both lumps' textures plus one extra entry, the "-" name checked below
    // to sort first.
    EXPECT_EQ(WallTextureCount, count("TEXTURE1") + 1 + count("TEXTURE2"));
    std::vector<std::string> textures(WallTextureNames, WallTextureNames + WallTextureCount);
    std::vector<std::string> flats(FlatNames, FlatNames + FlatCount);
    // Both lists must be sorted, which is what makes the binary_search checks below valid.
    EXPECT_TRUE(std::is_sorted(textures.begin(), textures.end()));
    EXPECT_TRUE(std::is_sorted(flats.begin(), flats.end()));
    EXPECT_EQ(textures.front(), "-");
    for (const char *name : {"GRAY4", "GRAY1", "ICKWALL2", "BIGDOOR2", "DOORTRAK", "SHAWN2"})
        EXPECT_TRUE(std::binary_search(textures.begin(), textures.end(), name)) << name;
    for (const char *name : {"FLOOR0_3", "FLAT18", "F_SKY1"})
        EXPECT_TRUE(std::binary_search(flats.begin(), flats.end(), name)) << name;
}
