// Floor and ceiling textures: raw 64 x 64 blocks of palette indices, row after row.
#include <cstdlib>
#include <functional>

#include "demo.h"

namespace
{

using FlatPainter = std::function<int16_t(int x, int y, DemoRandom &rng)>;

// One flat to paint: the lump name it is written under, and the function asked for the palette
// index of each pixel.
struct FlatArt
{
    const char *name;
    FlatPainter paint;
};

// Square tiles with dark grout and a lit top-left edge.
FlatPainter Tiles(Ramp ramp, int size, int brightness)
{
    // Grout lies on every size-th row and column. Tiles alternate 20 brighter in a checker, and
    // the row and column just inside the grout are lit 40 more. With size 16, pixel (17, 5) has tx
    // 1 and falls in an odd tile, so it gets brightness + 20 + 40 plus up to 8 of noise either
    // way.
    return [=](int x, int y, DemoRandom &rng) -> int16_t {
        int tx = x % size, ty = y % size;
        if (tx == 0 || ty == 0)
            return Shade(ramp, brightness - 90);
        int checker = ((x / size + y / size) % 2) * 20;
        return Shade(ramp, brightness + checker + (tx == 1 || ty == 1 ? 40 : 0) + rng.Range(-8, 8));
    };
}

// Speckled ground (dirt, rock, grass).
FlatPainter Ground(Ramp ramp, int brightness, int spread)
{
    return [=](int, int, DemoRandom &rng) -> int16_t {
        // Each pixel is the base brightness plus up to spread either way. Whenever Chance(4) comes
        // up, the pixel drops another 70, which gives the dark specks.
        int s = rng.Range(-spread, spread);
        if (rng.Chance(4))
            s -= 70;
        return Shade(ramp, brightness + s);
    };
}

// A liquid surface in soft diagonal waves.
FlatPainter Liquid(Ramp ramp, int phase)
{
    return [=](int x, int y, DemoRandom &rng) -> int16_t {
        // This is a triangle wave of period 32 along x + 2y: the remainder folds at 16, so
        // brightness climbs from 110 to 222 and falls back. At phase 0, x 10 and y 3 give 16, the
        // crest at 222; the three NUKAGE flats differ only in this phase.
        int wave = ((x + 2 * y + phase) % 32);
        wave = wave < 16 ? wave : 32 - wave;
        return Shade(ramp, 110 + wave * 7 + rng.Range(-6, 6));
    };
}

// Metal floor plates with a raised diamond pattern.
FlatPainter Plates(Ramp ramp)
{
    return [=](int x, int y, DemoRandom &rng) -> int16_t {
        // Seams every 32 pixels split the flat into four plates. Studs sit where both x + y and x
        // - y are multiples of 8, which makes a diamond lattice.
        if (x % 32 == 0 || y % 32 == 0)
            return Shade(ramp, 40);
        bool stud = (x + y) % 8 == 0 && (x - y + 64) % 8 == 0;
        return Shade(ramp, (stud ? 210 : 130) + rng.Range(-6, 6));
    };
}

// A ceiling light: a bright square in a metal frame.
FlatPainter CeilingLight(Ramp glow, int half)
{
    // Everything is measured from the centre (32, 32): the glow dims 2 steps per unit of dx + dy,
    // then comes a dark frame 4 units wide, then noisy grey. With half 12, pixel (43, 43) is glow
    // at 255 - 44 = 211.
    return [=](int x, int y, DemoRandom &rng) -> int16_t {
        int dx = std::abs(x - 32), dy = std::abs(y - 32);
        if (dx < half && dy < half)
            return Shade(glow, 255 - (dx + dy) * 2);
        if (dx < half + 4 && dy < half + 4)
            return Shade(Ramps::Grey, 70);
        return Shade(Ramps::Grey, 120 + rng.Range(-10, 10));
    };
}

// Floor boards running east-west.
FlatPainter Boards(Ramp ramp)
{
    return [=](int x, int y, DemoRandom &rng) -> int16_t {
        // Boards are 8 rows tall, and each board's joint shifts 24 pixels so the joints stagger.
        // (board * 37) % 50 gives each board its own shade; board 1, for example, sits at 130 + 37
        // = 167.
        int board = y / 8;
        if (y % 8 == 0 || (x + board * 24) % 64 == 0)
            return Shade(ramp, 40);
        return Shade(ramp, 130 + (board * 37) % 50 + rng.Range(-10, 10));
    };
}

// Six-sided tiles, drawn as offset rows of cells.
FlatPainter HexTiles(Ramp ramp)
{
    return [=](int x, int y, DemoRandom &rng) -> int16_t {
        // Odd rows shift by 8 pixels, half a cell, so the cells interlock. Cell shades cycle
        // through three steps 20 apart.
        int row = y / 16, shifted = x + (row % 2) * 8;
        if (y % 16 == 0 || shifted % 16 == 0)
            return Shade(ramp, 50);
        return Shade(ramp, 160 + ((shifted / 16 + row) % 3) * 20 + rng.Range(-5, 5));
    };
}

// The sky placeholder: the game draws the sky texture wherever this flat is used.
FlatPainter SkyMark()
{
    return [](int x, int y, DemoRandom &rng) -> int16_t {
        // Chance(2) picks the white speckles. The rest is a blue gradient from 40 at (0, 0) to 40
        // + 126 / 4 = 71 at (63, 63).
        if (rng.Chance(2))
            return Shade(Ramps::Grey, 255);
        return Shade(Ramps::Blue, 40 + (x + y) / 4);
    };
}

// A step's top: tread lines near one edge.
FlatPainter Tread(Ramp ramp)
{
    return [=](int, int y, DemoRandom &rng) -> int16_t {
        // The first 8 rows alternate bright and dark stripes; the rest of the flat is plain noise.
        if (y < 8)
            return Shade(ramp, y % 2 ? 220 : 80);
        return Shade(ramp, 140 + rng.Range(-10, 10));
    };
}

// A woven carpet: a border and a diamond in the middle.
FlatPainter Carpet(Ramp ramp, Ramp trim)
{
    return [=](int x, int y, DemoRandom &rng) -> int16_t {
        // There is a trim border 4 pixels wide on every edge (x or y below 4 or above 59), a trim
        // diamond where dx + dy is under 20 around the centre, and stripes of the main ramp in
        // between.
        if (x < 4 || y < 4 || x > 59 || y > 59)
            return Shade(trim, 180);
        if (std::abs(x - 32) + std::abs(y - 32) < 20)
            return Shade(trim, 120 + rng.Range(-10, 10));
        return Shade(ramp, 130 + ((x + y) % 4) * 10);
    };
}

std::vector<Lump> Paint(const std::vector<FlatArt> &flats)
{
    std::vector<Lump> lumps;
    // Each flat gets its own generator seeded from its place in the list, starting at 7. The bytes
    // therefore repeat run to run, but inserting or reordering a flat changes the noise of every
    // flat after it.
    uint32_t seed = 7;
    for (const FlatArt &art : flats)
    {
        DemoRandom rng(seed++ * 2654435761u);
        Lump lump{art.name, {}};
        // Rows are the outer loop, so byte y * 64 + x holds pixel (x, y).
        for (int y = 0; y < FlatSize; y++)
            for (int x = 0; x < FlatSize; x++)
                lump.data.push_back(static_cast<uint8_t>(art.paint(x, y, rng)));
        lumps.push_back(lump);
    }
    return lumps;
}

}  // namespace

std::vector<Lump> BuildFlats1()
{
    // List order is lump order in the archive. Every flat name the hand-made levels give their
    // sectors appears in this list or in BuildFlats2's.
    return Paint({
        {"FLOOR0_1", Tiles(Ramps::Tan, 16, 140)},
        {"FLOOR0_3", Tiles(Ramps::Grey, 32, 150)},
        {"FLOOR1_1", Tiles(Ramps::Khaki, 8, 150)},
        {"FLOOR4_8", Plates(Ramps::Grey)},
        {"FLOOR5_1", Plates(Ramps::Rust)},
        {"FLAT1", Ground(Ramps::Grey, 130, 12)},
        {"FLAT5", Tiles(Ramps::Red, 32, 130)},
        {"FLAT14", Tiles(Ramps::Blue, 16, 120)},
        {"FLAT18", Plates(Ramps::Indigo)},
        {"FLAT20", Ground(Ramps::Teal, 160, 20)},
        {"CEIL1_1", Tiles(Ramps::Grey, 64, 110)},
        {"CEIL3_5", Boards(Ramps::Tan)},
        {"CEIL5_1", Plates(Ramps::Khaki)},
        {"TLITE6_1", CeilingLight(Ramps::Yellow, 12)},
        {"TLITE6_4", CeilingLight(Ramps::Cyan, 16)},
        {"STEP1", Tread(Ramps::Tan)},
        {"STEP2", Tread(Ramps::Grey)},
        {"NUKAGE1", Liquid(Ramps::Green, 0)},
        {"NUKAGE2", Liquid(Ramps::Green, 10)},
        {"NUKAGE3", Liquid(Ramps::Green, 20)},
        {"F_SKY1", SkyMark()},
    });
}

std::vector<Lump> BuildFlats2()
{
    return Paint({
        {"GRASS1", Ground(Ramps::Green, 140, 40)},
        {"GRASS2", Ground(Ramps::Green, 100, 30)},
        {"DIRT1", Ground(Ramps::Tan, 120, 30)},
        {"ROCKS1", Ground(Ramps::Grey, 110, 50)},
        {"LAVA1", Liquid(Ramps::Fire, 0)},
        {"WATER1", Liquid(Ramps::Blue, 5)},
        {"BLOOD1", Liquid(Ramps::Red, 3)},
        {"CARPET1", Carpet(Ramps::Red, Ramps::Yellow)},
        {"CARPET2", Carpet(Ramps::Blue, Ramps::Grey)},
        {"WOODFL1", Boards(Ramps::Khaki)},
        {"HEXTILE1", HexTiles(Ramps::Teal)},
        {"MRBLFL1", Tiles(Ramps::Green, 32, 170)},
    });
}
