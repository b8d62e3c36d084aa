// The statistics box: how many objects of each kind the level holds and how much room
// they take in the saved level.
#include "checks/checks.h"
#include "level/level.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{
constexpr int16_t StatisticsWidth = 270;
constexpr int16_t StatisticsHeight = 100;

// One line of the box: black, or dark grey when the level has none of that kind.
void ShowCount(const char *format, int16_t count, int recordSize)
{
    SetColor(count > 0 ? BLACK : DARKGRAY);
    unsigned long kilobytes = (static_cast<unsigned long>(count > 0 ? count : 0) * recordSize + 512) / 1024;
    DrawScreenText(-1, -1, format, count, kilobytes);
}
}  // namespace

void ShowLevelStatistics(int16_t x, int16_t y)
{
    if (x < 0 || y < 0)
    {
        x = static_cast<int16_t>((ScreenMaxX - StatisticsWidth) / 2);
        y = static_cast<int16_t>((ScreenMaxY - StatisticsHeight) / 2);
    }
    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(x, y, static_cast<int16_t>(x + StatisticsWidth), static_cast<int16_t>(y + StatisticsHeight));
    SetColor(WHITE);
    DrawScreenText(x + 10, y + 5, "Statistics");
    // The first count's line: the lines below follow 10 pixels apart.
    NextTextX = static_cast<int16_t>(x + 10);
    NextTextY = static_cast<int16_t>(y + 25);
    ShowCount("Number of Things:   %4d (%lu K)", ThingCount, ThingSize);
    ShowCount("Number of Vertices: %4d (%lu K)", VertexCount, VertexSize);
    ShowCount("Number of LineDefs: %4d (%lu K)", LineDefCount, LineDefSize);
    ShowCount("Number of SideDefs: %4d (%lu K)", SideDefCount, SideDefSize);
    ShowCount("Number of Sectors:  %4d (%lu K)", SectorCount, SectorSize);
    SetColor(YELLOW);
    DrawScreenText(x + 10, y + 85, "Press any key to continue...");
    ReadKey();
    if (MousePresent)
        ShowMousePointer();
}
