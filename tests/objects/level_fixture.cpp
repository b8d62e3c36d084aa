/*
 * Builds small levels straight into the global level arrays for tests. Each Add helper appends one
 * record with AddObject, fills in the fields a test needs and returns its number as the new count
 * minus one; AddVertex also widens the level bounds. CopyOfLevel snapshots the arrays as vectors,
 * and FirstDifference compares two snapshots byte by byte. LevelTest::SetUp and TearDown empty the
 * level around each test and point the sound log at a per-process file in the test temp directory,
 * which Beeps reads back. AddRoom, AddTwoRooms and AddThreeRooms build fixed layouts from the Add
 * helpers.
 */
#include "objects/level_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "level/load.h"
#include "objects/objects.h"

template <typename Record>
static std::vector<Record> VectorOf(const Record *array, int16_t count)
{
    // A null array gives an empty vector whatever the count; otherwise the first count records are
    // copied.
    return array == nullptr ? std::vector<Record>() : std::vector<Record>(array, array + count);
}

LevelRecords CopyOfLevel()
{
    // The brace list is positional, so its order (Things, LineDefs, SideDefs, Vertexes, Sectors)
    // has to follow the member order of LevelRecords.
    return {VectorOf(Things, ThingCount), VectorOf(LineDefs, LineDefCount), VectorOf(SideDefs, SideDefCount),
            VectorOf(Vertexes, VertexCount), VectorOf(Sectors, SectorCount)};
}

void EmptyLevel()
{
    FreeLevel();
    ResetLevelBounds();
    // The change flags are cleared after FreeLevel and the bounds reset, so whatever those calls
    // leave in them, a test starts from 0.
    LevelChanged = 0;
    GeometryChanged = 0;
}

template <typename Record>
static void CompareRecords(std::ostringstream &out, const char *name, const std::vector<Record> &a,
                           const std::vector<Record> &b)
{
    // A size mismatch is reported alone, because the records cannot then be paired by index.
    if (a.size() != b.size())
    {
        out << name << ": " << a.size() << " records against " << b.size() << "; ";
        return;
    }
    // Only the first differing record of a kind is named, for example "LineDefs #3 differs; ".
    // memcmp compares every byte of the record, so two records count as equal only when they match
    // byte for byte.
    for (size_t i = 0; i < a.size(); i++)
        if (memcmp(&a[i], &b[i], sizeof(Record)) != 0)
        {
            out << name << " #" << i << " differs; ";
            return;
        }
}

std::string FirstDifference(const LevelRecords &a, const LevelRecords &b)
{
    // Each kind adds its own note, so one string can name several kinds; an empty string means
    // every kind matched.
    std::ostringstream out;
    CompareRecords(out, "Things", a.things, b.things);
    CompareRecords(out, "LineDefs", a.lineDefs, b.lineDefs);
    CompareRecords(out, "SideDefs", a.sideDefs, b.sideDefs);
    CompareRecords(out, "Vertexes", a.vertexes, b.vertexes);
    CompareRecords(out, "Sectors", a.sectors, b.sectors);
    return out.str();
}

int16_t AddVertex(int16_t x, int16_t y)
{
    AddObject(ObjVertexes, ExactPosition, x, y);
    // The bounds grow with each new vertex; tests that use the centre of the bounds rely on this.
    WidenLevelBounds(x, y);
    return static_cast<int16_t>(VertexCount - 1);
}

int16_t AddThing(int16_t x, int16_t y, int16_t type, int16_t angle)
{
    // Things get -1 and the given position from AddObject; type and angle are set afterwards on
    // the appended record.
    AddObject(ObjThings, -1, x, y);
    Things[ThingCount - 1].type = type;
    Things[ThingCount - 1].angle = angle;
    return static_cast<int16_t>(ThingCount - 1);
}

int16_t AddSector(int16_t tag)
{
    AddObject(ObjSectors, -1);
    Sectors[SectorCount - 1].tag = tag;
    return static_cast<int16_t>(SectorCount - 1);
}

int16_t AddSideDef(int16_t sector)
{
    AddObject(ObjSideDefs, -1);
    SideDefs[SideDefCount - 1].sector = sector;
    return static_cast<int16_t>(SideDefCount - 1);
}

int16_t AddLineDef(int16_t start, int16_t end, int16_t sideDef1, int16_t sideDef2, int16_t tag)
{
    // A side of -1 means no SideDef on that side, which DescribeLevel prints as "-".
    AddObject(ObjLineDefs, -1);
    LineDef &lineDef = LineDefs[LineDefCount - 1];
    lineDef.start = start;
    lineDef.end = end;
    lineDef.sideDef1 = sideDef1;
    lineDef.sideDef2 = sideDef2;
    lineDef.tag = tag;
    return static_cast<int16_t>(LineDefCount - 1);
}

int16_t AddRoom(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t sector)
{
    // The LineDefs run a→b→c→d→a. For (0,0)–(64,64) that is up the west side, east along the top,
    // down the east side and west along the bottom.
    int16_t a = AddVertex(x0, y0), b = AddVertex(x0, y1), c = AddVertex(x1, y1), d = AddVertex(x1, y0);
    int16_t first = AddLineDef(a, b, AddSideDef(sector));
    AddLineDef(b, c, AddSideDef(sector));
    AddLineDef(c, d, AddSideDef(sector));
    AddLineDef(d, a, AddSideDef(sector));
    return first;
}

void AddTwoRooms(int16_t s)
{
    int16_t west = AddSector(), east = AddSector();
    // 2 * s is computed as int and then narrowed to int16_t, so s = 128 gives 256.
    auto twice = static_cast<int16_t>(2 * s);
    int16_t v0 = AddVertex(0, 0), v1 = AddVertex(0, s), v2 = AddVertex(s, s), v3 = AddVertex(s, 0),
            v4 = AddVertex(twice, s), v5 = AddVertex(twice, 0);
    AddLineDef(v0, v1, AddSideDef(west));
    AddLineDef(v1, v2, AddSideDef(west));
    // The shared wall's SideDefs are made before it; LineDef 2 runs from v3 up to v2, with the
    // east SideDef first.
    int16_t right = AddSideDef(east), left = AddSideDef(west);
    AddLineDef(v3, v2, right, left);
    AddLineDef(v3, v0, AddSideDef(west));
    AddLineDef(v2, v4, AddSideDef(east));
    AddLineDef(v4, v5, AddSideDef(east));
    AddLineDef(v5, v3, AddSideDef(east));
}

SelectionList ListOf(const std::vector<int16_t> &headFirst)
{
    SelectionList list = nullptr;
    // Numbers are selected from the last to the first, which gives the head-first order the header
    // describes: {7, 5, 3} becomes the list 7, 5, 3.
    for (auto n = headFirst.rbegin(); n != headFirst.rend(); ++n)
        SelectObject(&list, *n);
    return list;
}

std::vector<int16_t> NumbersOf(SelectionList list)
{
    std::vector<int16_t> numbers;
    // The walk stops at a null next pointer; an empty list gives an empty vector.
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        numbers.push_back(node->objNum);
    return numbers;
}

static std::string SoundLogName()
{
    // The same name is rebuilt on every call, so SetUp, TearDown and Beeps all use one file. The
    // process id keeps separate test processes apart.
    return std::string(testing::TempDir()) + "zem_level_sound." + std::to_string(getpid()) + ".log";
}

void LevelTest::SetUp()
{
    setenv("ZEM_VIDEO", "headless", 1);
    setenv("ZEM_SOUND_LOG", SoundLogName().c_str(), 1);
    // Any old log is deleted so that Beeps counts only this test's sounds.
    std::remove(SoundLogName().c_str());
    EmptyLevel();
}

void LevelTest::TearDown()
{
    EmptyLevel();
    unsetenv("ZEM_SOUND_LOG");
    unsetenv("ZEM_VIDEO");
    std::remove(SoundLogName().c_str());
}

int LevelTest::Beeps()
{
    std::ifstream log(SoundLogName());
    int beeps = 0;
    // A missing log leaves the stream failed, so the loop does not run and the count is 0.
    for (std::string line; std::getline(log, line);)
        beeps += line.rfind("beep", 0) == 0;
    return beeps;
}

void AddThreeRooms()
{
    int16_t west = AddSector(), middle = AddSector(), east = AddSector();
    // The vertex numbers 0–7 are used directly below, so this must be called on a level with no
    // vertices.
    const Vertex corners[] = {{0, 0}, {0, 64}, {64, 64}, {64, 0}, {96, 64}, {96, 0}, {160, 64}, {160, 0}};
    for (const Vertex &v : corners)
        AddVertex(v.x, v.y);
    AddLineDef(0, 1, AddSideDef(west));
    AddLineDef(1, 2, AddSideDef(west));
    int16_t right = AddSideDef(west);
    AddLineDef(2, 3, right, AddSideDef(middle));
    AddLineDef(3, 0, AddSideDef(west));
    AddLineDef(2, 4, AddSideDef(middle));
    AddLineDef(5, 3, AddSideDef(middle));
    right = AddSideDef(middle);
    AddLineDef(4, 5, right, AddSideDef(east));
    AddLineDef(4, 6, AddSideDef(east));
    AddLineDef(6, 7, AddSideDef(east));
    AddLineDef(7, 5, AddSideDef(east));
    for (int16_t n : {2, 6})
    {
        // Only the two-sided walls L2 and L6 get flags 4 and "-" as the normal texture on both
        // their sides.
        LineDefs[n].flags = 4;
        SetName8(SideDefs[LineDefs[n].sideDef1].normalTexture, "-");
        SetName8(SideDefs[LineDefs[n].sideDef2].normalTexture, "-");
    }
    for (int16_t s = 0; s < 3; s++)
    {
        Sectors[s].floorHeight = 0;
        Sectors[s].ceilingHeight = 128;
    }
    // The flags are cleared after building, so a test sees only the changes its own operation
    // makes.
    LevelChanged = 0;
    GeometryChanged = 0;
}
