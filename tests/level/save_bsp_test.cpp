// The demo archive's levels as the saver built them pass the independent BSP check, and
// the check itself notices each kind of damage.
#include <gtest/gtest.h>

#include <functional>

#include "level/bsp_validator.h"
#include "support/bytes.h"
#include "makedemo/demo_archive.h"

namespace
{

SavedLevel DemoLevel(const std::string &marker)
{
    int at = FindDemoEntry(marker);
    EXPECT_GE(at, 0) << marker;
    std::vector<std::vector<uint8_t>> lumps;
    for (int k = 1; k <= 10; k++)
        lumps.push_back(DemoEntries().at(static_cast<size_t>(at + k)).data);
    return SavedLevelFromEntries(lumps);
}

TEST(SavedDemoLevels, EveryLevelPassesTheBspCheck)
{
    for (int episode = 1; episode <= 3; episode++)
        for (int mission = 1; mission <= 9; mission++)
        {
            std::string marker = "E" + std::to_string(episode) + "M" + std::to_string(mission);
            SavedLevel level = DemoLevel(marker);
            EXPECT_FALSE(level.nodes.empty()) << marker;
            std::vector<std::string> faults = ValidateSavedLevel(level);
            EXPECT_TRUE(faults.empty()) << marker << ": " << faults.size() << " faults, the first: " << faults.front();
        }
}

TEST(SavedDemoLevels, CheckFindsEachKindOfDamage)
{
    // Each case pairs a description, a change made to a freshly loaded copy of E1M2, and a piece
    // of text that at least one reported fault must contain.
    struct Damage
    {
        const char *what;
        std::function<void(SavedLevel &)> damage;
        const char *fault;
    };
    // NODES records are 28 bytes and SEGS records 12 bytes. The root node is the last NODES
    // record. Offset 24 is a node's first child, 4 and 6 its partition's dx and dy, 8 and 10 its
    // first box's top and bottom. Offset 8 of a seg is its direction and offset 10 its offset
    // along the LineDef. In BLOCKMAP, bytes 0 to 7 are the header, so offset 8 is block 0's list
    // offset.
    const Damage cases[] = {
        {"a seg dropped", [](SavedLevel &l) { l.segs.resize(l.segs.size() - 12); }, "segs of"},
        {"a node child pointing forward",
         [](SavedLevel &l) { SetInt16(l.nodes, 24, static_cast<int32_t>(l.nodes.size() / 28)); },
         "not written before it"},
        {"the root moved to the front",
         [](SavedLevel &l) {
             // The root is cut from the end and put first, so the other nodes move up one index.
             std::vector<uint8_t> root(l.nodes.end() - 28, l.nodes.end());
             l.nodes.erase(l.nodes.end() - 28, l.nodes.end());
             l.nodes.insert(l.nodes.begin(), root.begin(), root.end());
         },
         "node 0"},
        {"a root box too small", [](SavedLevel &l) { SetInt16(l.nodes, l.nodes.size() - 28 + 8, Int16At(l.nodes, l.nodes.size() - 28 + 10)); },
         "box of node"},
        {"a partition turned round",
         [](SavedLevel &l) {
             size_t root = l.nodes.size() - 28;
             // Negating both dx and dy reverses the partition, so every seg lands on the side
             // opposite the one its child records.
             SetInt16(l.nodes, root + 4, -Int16At(l.nodes, root + 4));
             SetInt16(l.nodes, root + 6, -Int16At(l.nodes, root + 6));
         },
         "wrong side of node"},
        {"a seg offset moved", [](SavedLevel &l) { SetInt16(l.segs, 12 * 3 + 10, Int16At(l.segs, 12 * 3 + 10) + 40); },
         "LineDef"},
        {"a seg on a side without a SideDef", [](SavedLevel &l) { SetInt16(l.segs, 8, 1 - Int16At(l.segs, 8)); }, "side"},
        {"a REJECT byte short", [](SavedLevel &l) { l.reject.pop_back(); }, "REJECT holds"},
        {"a block offset past the end",
         [](SavedLevel &l) { SetInt16(l.blockmap, 8, static_cast<int32_t>(l.blockmap.size() / 2)); }, "block 0"},
        {"a block list without its -1", [](SavedLevel &l) { SetInt16(l.blockmap, l.blockmap.size() - 2, 0); }, "has no -1"},
        {"the BLOCKMAP origin moved right", [](SavedLevel &l) { SetInt16(l.blockmap, 0, Int16At(l.blockmap, 0) + 512); },
         "BLOCKMAP"},
    };
    // The undamaged level must pass first, so each fault found below comes from that case's damage
    // alone.
    ASSERT_TRUE(ValidateSavedLevel(DemoLevel("E1M2")).empty());
    for (const Damage &c : cases)
    {
        // Each case loads its own copy, so earlier damage never carries over.
        SavedLevel level = DemoLevel("E1M2");
        c.damage(level);
        std::vector<std::string> faults = ValidateSavedLevel(level);
        bool found = false;
        for (const std::string &fault : faults)
            found = found || fault.find(c.fault) != std::string::npos;
        // Other faults may appear as well; the case passes if any fault contains the expected
        // text.
        EXPECT_TRUE(found) << c.what << ": " << (faults.empty() ? "no fault found" : faults.front());
    }
}

}  // namespace
