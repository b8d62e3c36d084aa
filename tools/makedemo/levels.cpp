// Which level is which: three hand-made ones open the first episode, generated ones of
// growing size fill the rest (each episode in its own style), and E3M9 is the large
// generated level the benchmarks load.
#include "levelplan.h"

namespace
{

struct GridSize
{
    int columns, rows;
};

// Rooms across and down for missions 1 to 9 of a generated episode; E3M9 is the large one.
const GridSize EpisodeGrids[9] = {{3, 3}, {4, 3}, {4, 4}, {5, 4}, {3, 5}, {5, 5}, {6, 4}, {6, 5}, {6, 6}};
const GridSize LargeGrid = {19, 19};

}  // namespace

std::vector<Lump> BuildLevel(int episode, int mission)
{
    if (episode == 1 && mission <= 3)
        return WriteLevel(HandmadeLevel(mission));
    GridSize grid = episode == 3 && mission == 9 ? LargeGrid : EpisodeGrids[mission - 1];
    uint32_t seed = static_cast<uint32_t>(episode * 1000 + mission * 37 + 11);
    return WriteLevel(RandomLevel(seed, grid.columns, grid.rows, episode - 1));
}
