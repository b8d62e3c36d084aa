// Wall patches: bricks, stone, metal, wood, doors, skies and the small overlays that the
// textures lay over them. Some have transparent gaps (grates, bars, overlays), so their
// columns hold several posts.
#include <algorithm>
#include <functional>

#include "demo.h"

namespace
{

using Painter = std::function<void(Canvas &, DemoRandom &)>;

// A patch's entry name, its size in pixels and the painter that draws it.
struct PatchArt
{
    const char *name;
    int width, height;
    Painter paint;
};

// The 32-bit FNV-1a hash of the name. Each patch's pixels depend only on its own name, not on
// where it sits in the list.
uint32_t NameSeed(const char *name)
{
    uint32_t h = 2166136261u;
    for (const char *c = name; *c != '\0'; c++)
        h = (h ^ static_cast<uint8_t>(*c)) * 16777619u;
    return h;
}

// Fills the canvas with a ramp's colour around a brightness, slightly speckled.
void Speckle(Canvas &c, Ramp ramp, int brightness, int spread, DemoRandom &rng)
{
    // Every pixel is written, so a speckled canvas has no transparent gaps.
    for (int y = 0; y < c.height; y++)
        for (int x = 0; x < c.width; x++)
            c.Put(x, y, Shade(ramp, brightness + rng.Range(-spread, spread)));
}

// Rows of bricks, every other row shifted by half a brick, with mortar lines.
Painter Bricks(Ramp ramp, int brickWidth, int brickHeight, int16_t mortar)
{
    // The captured values are copied into the painter, so each Painter in the list keeps its own
    // brick size and mortar colour.
    return [=](Canvas &c, DemoRandom &rng) {
        for (int row = 0; row * brickHeight < c.height; row++)
        {
            int shift = (row % 2) * brickWidth / 2;
            // Starting at bx = -1 lets a shifted row begin with a brick that straddles the left
            // edge. For example, width 32 on an odd row gives a shift of 16 and x0 = -16.
            for (int bx = -1; bx * brickWidth < c.width; bx++)
            {
                // One base light per brick, jittered by up to 12 per pixel.
                int light = rng.Range(110, 200);
                int x0 = bx * brickWidth + shift, y0 = row * brickHeight;
                for (int y = y0; y < y0 + brickHeight; y++)
                    for (int x = x0; x < x0 + brickWidth; x++)
                    {
                        // The top row and left column of each brick are mortar. The row and column
                        // just inside them are lit 40 brighter, which reads as a bevel.
                        bool edge = y == y0 || x == x0;
                        bool lit = y == y0 + 1 || x == x0 + 1;
                        c.Put(x, y, edge ? mortar : Shade(ramp, light + (lit ? 40 : 0) + rng.Range(-12, 12)));
                    }
            }
        }
    };
}

// Large irregular stone blocks.
Painter Blocks(Ramp ramp, int rowHeight)
{
    return [=](Canvas &c, DemoRandom &rng) {
        for (int y0 = 0; y0 < c.height; y0 += rowHeight)
        {
            // Each row starts at a random offset of up to 24 to the left, so joints in
            // neighbouring rows rarely line up. The last block in a row may run past the right
            // edge.
            int x0 = -rng.Range(0, 24);
            while (x0 < c.width)
            {
                int w = rng.Range(20, 44), light = rng.Range(90, 190);
                for (int y = y0; y < y0 + rowHeight; y++)
                    for (int x = x0; x < x0 + w; x++)
                    {
                        int shade = light + rng.Range(-18, 18);
                        // Joints are drawn at a fixed dark 30. The far edges are 50 darker and the
                        // near inner edges 45 lighter than the block, in that order of precedence.
                        if (y == y0 || x == x0)
                            shade = 30;
                        else if (y == y0 + rowHeight - 1 || x == x0 + w - 1)
                            shade = light - 50;
                        else if (y == y0 + 1 || x == x0 + 1)
                            shade = light + 45;
                        c.Put(x, y, Shade(ramp, shade));
                    }
                x0 += w;
            }
        }
    };
}

// Plain panels with a bevelled frame and rivets at their corners.
Painter Panels(Ramp ramp, int panelWidth, int panelHeight, int brightness)
{
    return [=](Canvas &c, DemoRandom &rng) {
        Speckle(c, ramp, brightness, 10, rng);
        for (int y0 = 0; y0 < c.height; y0 += panelHeight)
            for (int x0 = 0; x0 < c.width; x0 += panelWidth)
            {
                // Top and left borders are 60 brighter and bottom and right 80 darker, so each
                // panel appears raised.
                for (int i = 0; i < panelWidth; i++)
                {
                    c.Put(x0 + i, y0, Shade(ramp, brightness + 60));
                    c.Put(x0 + i, y0 + panelHeight - 1, Shade(ramp, brightness - 80));
                }
                for (int i = 0; i < panelHeight; i++)
                {
                    c.Put(x0, y0 + i, Shade(ramp, brightness + 60));
                    c.Put(x0 + panelWidth - 1, y0 + i, Shade(ramp, brightness - 80));
                }
                for (int corner = 0; corner < 4; corner++)
                {
                    // Bit 0 of corner picks the right-hand side and bit 1 the bottom. For example,
                    // a 32 by 32 panel gets 2 by 2 rivets at offsets 3 and 27.
                    int rx = x0 + (corner % 2 ? panelWidth - 5 : 3), ry = y0 + (corner / 2 ? panelHeight - 5 : 3);
                    c.FillRect(rx, ry, rx + 1, ry + 1, Shade(ramp, brightness + 90));
                }
            }
    };
}

// Vertical planks with grain.
Painter Planks(Ramp ramp, int plankWidth)
{
    return [=](Canvas &c, DemoRandom &rng) {
        for (int x0 = 0; x0 < c.width; x0 += plankWidth)
        {
            int light = rng.Range(120, 190);
            for (int x = x0; x < x0 + plankWidth; x++)
            {
                int grain = rng.Range(-20, 20);
                for (int y = 0; y < c.height; y++)
                {
                    // The grain value carries down the column and is only occasionally re-rolled,
                    // which gives streaks rather than noise.
                    if (rng.Chance(6))
                        grain = rng.Range(-20, 20);
                    // The first column of each plank is drawn at 40 as the gap between planks.
                    c.Put(x, y, Shade(ramp, x == x0 ? 40 : light + grain));
                }
            }
        }
    };
}

// Rough rock: speckle with dark cracks wandering down.
Painter Rock(Ramp ramp, int brightness)
{
    return [=](Canvas &c, DemoRandom &rng) {
        Speckle(c, ramp, brightness, 35, rng);
        // One crack for every 12 pixels of width, so a 64-wide patch gets 5.
        for (int crack = 0; crack < c.width / 12; crack++)
        {
            int x = rng.Range(0, c.width - 1);
            for (int y = 0; y < c.height; y++)
            {
                c.Put(x, y, Shade(ramp, brightness - 110));
                // Adding the width before the modulo keeps x non-negative, so a crack that drifts
                // off one side reappears on the other.
                x = (x + rng.Range(-1, 1) + c.width) % c.width;
            }
        }
    };
}

// Polished stone with veins.
Painter Marble(Ramp ramp, Ramp vein)
{
    return [=](Canvas &c, DemoRandom &rng) {
        Speckle(c, ramp, 170, 12, rng);
        for (int v = 0; v < 5; v++)
        {
            int y = rng.Range(0, c.height - 1);
            for (int x = 0; x < c.width; x++)
            {
                c.Put(x, y, Shade(vein, 120));
                // Veins drift by up to 2 rows per column and wrap vertically in the same way.
                y = (y + rng.Range(-2, 2) + c.height) % c.height;
            }
        }
    };
}

// A machine wall: grey panels with coloured light strips.
Painter Tech(Ramp lights)
{
    return [=](Canvas &c, DemoRandom &rng) {
        // One full-width panel 32 rows high per band. The light strips, 4 by 3 pixels every 6
        // across, sit 8 rows into each band.
        Panels(Ramps::Grey, c.width, 32, 110)(c, rng);
        for (int y = 8; y < c.height; y += 32)
            for (int x = 6; x < c.width - 6; x += 6)
                c.FillRect(x, y, x + 3, y + 2, Shade(lights, rng.Range(150, 255)));
    };
}

// A door: grey plates, a dark seam down the middle, yellow-black warning stripes.
void Door(Canvas &c, DemoRandom &rng)
{
    // The plates form a 2 by 4 grid, and the seam covers the two middle columns.
    Panels(Ramps::Grey, c.width / 2, c.height / 4, 140)(c, rng);
    c.FillRect(c.width / 2 - 1, 0, c.width / 2, c.height - 1, Shade(Ramps::Grey, 20));
    for (int y = c.height - 16; y < c.height; y++)
        for (int x = 0; x < c.width; x++)
            c.Put(x, y, ((x + y) / 8) % 2 ? Shade(Ramps::Yellow, 200) : 0);
}

// The narrow track a door slides in.
void Track(Canvas &c, DemoRandom &rng)
{
    Speckle(c, Ramps::Grey, 70, 8, rng);
    // Lighter rails two rows high every 8 rows, inset 2 pixels from each side.
    for (int y = 0; y < c.height; y += 8)
        c.FillRect(2, y, c.width - 3, y + 1, Shade(Ramps::Grey, 150));
}

// Iron grating: bars with see-through holes.
Painter Grate(int cell, int bar)
{
    return [=](Canvas &c, DemoRandom &rng) {
        for (int y = 0; y < c.height; y++)
            for (int x = 0; x < c.width; x++)
                if (x % cell < bar || y % cell < bar)
                    c.Put(x, y, Shade(Ramps::Rust, 120 + rng.Range(-20, 20)));
    };
}

// Vertical bars between a top and a bottom rail.
void Bars(Canvas &c, DemoRandom &rng)
{
    c.FillRect(0, 0, c.width - 1, 7, Shade(Ramps::Grey, 100));
    c.FillRect(0, c.height - 8, c.width - 1, c.height - 1, Shade(Ramps::Grey, 100));
    c.FillRect(0, c.height / 2 - 2, c.width - 1, c.height / 2 + 1, Shade(Ramps::Grey, 90));
    // Bars 4 pixels wide every 16, brightening across their width to look round. They are drawn
    // after the rails, so they cross them.
    for (int x = 4; x < c.width; x += 16)
        for (int y = 0; y < c.height; y++)
            for (int i = 0; i < 4; i++)
                c.Put(x + i, y, Shade(Ramps::Grey, 80 + 30 * i + rng.Range(0, 10)));
}

// A slice of sky: a gradient with clouds above a mountain line.
Painter Sky(Ramp air, Ramp ground, int slice)
{
    return [=](Canvas &c, DemoRandom &rng) {
        for (int y = 0; y < c.height; y++)
            for (int x = 0; x < c.width; x++)
                c.Put(x, y, Shade(air, 230 - y * 160 / c.height + (rng.Chance(3) ? 30 : 0)));
        for (int x = 0; x < c.width; x++)
        {
            // The ridge is computed from the x position across the whole sky, so slices 0 to 3
            // join without a step. Its top row always falls between 72 and 99.
            int gx = slice * c.width + x;
            int ridge = 84 + ((gx * 7) % 23) / 3 + ((gx * 13) % 41) / 5 - ((gx / 16) % 5) * 3;
            for (int y = ridge; y < c.height; y++)
                c.Put(x, y, Shade(ground, 150 - (y - ridge) * 3 + rng.Range(-10, 10)));
        }
    };
}

// A horizontal pipe crossing the patch; the rest is transparent.
void Pipe(Canvas &c, DemoRandom &)
{
    for (int x = 0; x < c.width; x++)
        for (int y = 0; y < c.height; y++)
            c.Put(x, y, Shade(Ramps::Tan, 220 - std::abs(y - c.height / 3) * 40));
}

// A wall lamp: a glowing oval in a dark frame, transparent corners.
void Lamp(Canvas &c, DemoRandom &)
{
    // The flat outer ellipse forms the frame, and a rounded inner glow 3 pixels smaller sits on
    // top of it.
    c.FillEllipse(c.width / 2, c.height / 2, c.width / 2 - 1, c.height / 2 - 1, Ramps::Grey, 60, false);
    c.FillEllipse(c.width / 2, c.height / 2, c.width / 2 - 4, c.height / 2 - 4, Ramps::Yellow, 255, true);
}

// A wall switch, off (red lamp) or on (green lamp).
Painter Switch(Ramp lamp)
{
    return [=](Canvas &c, DemoRandom &rng) {
        Panels(Ramps::Grey, c.width, c.height, 120)(c, rng);
        // A dark slot 8 pixels wide runs down the plate, with a lamp of radius 3 at its centre.
        c.FillRect(c.width / 2 - 4, 6, c.width / 2 + 3, c.height - 7, Shade(Ramps::Grey, 40));
        c.FillEllipse(c.width / 2, c.height / 2, 3, 3, lamp, 255, true);
    };
}

// "EXIT" in red block letters on black.
void ExitSign(Canvas &c, DemoRandom &)
{
    static const char *const Letters[5] = {"### # # ### ###", "#   # #  #   # ", "##   #   #   # ",
                                           "#   # #  #   # ", "### # # ###  # "};
    c.FillRect(0, 0, c.width - 1, c.height - 1, 0);
    for (int row = 0; row < 5; row++)
        for (int col = 0; Letters[row][col] != '\0'; col++)
            if (Letters[row][col] == '#')
                c.FillRect(2 + col * 4, 2 + row * 2 + 1, 5 + col * 4, 3 + row * 2 + 1, Shade(Ramps::Red, 200));
}

// A computer screen with green text rows.
void Screen(Canvas &c, DemoRandom &rng)
{
    c.FillRect(0, 0, c.width - 1, c.height - 1, Shade(Ramps::Grey, 60));
    c.FillRect(3, 3, c.width - 4, c.height - 4, 0);
    // Text rows every 4 pixels, with random pixels lit inside a black screen framed by a 3-pixel
    // border.
    for (int y = 6; y < c.height - 6; y += 4)
        for (int x = 6; x < c.width - 6; x++)
            if (rng.Chance(55))
                c.Put(x, y, Shade(Ramps::Green, rng.Range(120, 255)));
}

// A wooden crate: planks inside a darker frame with a cross brace.
void Crate(Canvas &c, DemoRandom &rng)
{
    Planks(Ramps::Khaki, 16)(c, rng);
    int16_t frame = Shade(Ramps::Khaki, 60);
    c.FillRect(0, 0, c.width - 1, 5, frame);
    c.FillRect(0, c.height - 6, c.width - 1, c.height - 1, frame);
    c.FillRect(0, 0, 5, c.height - 1, frame);
    c.FillRect(c.width - 6, 0, c.width - 1, c.height - 1, frame);
    // Four parallel lines one row apart make a brace about four pixels thick, running between
    // opposite inner corners of the frame.
    for (int i = 0; i < 4; i++)
        c.Line(6, 6 + i, c.width - 7, c.height - 7 + i - 3, frame);
}

// A riser: a lit edge above a darker face.
Painter Step(Ramp ramp)
{
    return [=](Canvas &c, DemoRandom &rng) {
        Speckle(c, ramp, 120, 10, rng);
        // The top two rows are lit at 230 to form the lit edge.
        c.FillRect(0, 0, c.width - 1, 1, Shade(ramp, 230));
    };
}

// A thick wooden beam across the top, bolted; below it transparent.
void Beam(Canvas &c, DemoRandom &rng)
{
    // Only the top 20 rows are drawn, and rows 17 to 19 are 40 darker as the beam's underside.
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < c.width; x++)
            c.Put(x, y, Shade(Ramps::Khaki, 90 + rng.Range(-10, 10) - (y > 16 ? 40 : 0)));
    for (int x = 6; x < c.width; x += 24)
        c.FillRect(x, 8, x + 2, 10, Shade(Ramps::Grey, 200));
}

// Bolts in a column: small opaque dots, the rest transparent.
void Bolts(Canvas &c, DemoRandom &)
{
    // Dots of radius 3 on a grid 48 across and 16 down, starting 8 pixels in.
    for (int y = 8; y < c.height; y += 16)
        for (int x = 8; x < c.width; x += 48)
            c.FillEllipse(x, y, 3, 3, Ramps::Grey, 230, true);
}

// A block of flesh-coloured organic wall.
void Skin(Canvas &c, DemoRandom &rng)
{
    Speckle(c, Ramps::Flesh, 140, 25, rng);
    // Twelve reddish blobs of radius 4 to 10 at random centres over the speckled base.
    for (int blob = 0; blob < 12; blob++)
        c.FillEllipse(rng.Range(0, c.width), rng.Range(0, c.height), rng.Range(4, 10), rng.Range(4, 10),
                      Ramps::Red, 140, true);
}

// Everything, in "PNAMES" order.
const std::vector<PatchArt> &Patches()
{
    // Built once on first use. PatchNames and BuildPatches both walk this same list, so its order
    // is the order of both results.
    static const std::vector<PatchArt> patches = {
        {"WGRAY1", 64, 128, Blocks(Ramps::Grey, 16)},
        {"WGRAY4", 64, 128, Panels(Ramps::Grey, 32, 32, 150)},
        {"WICK2", 64, 128, Bricks(Ramps::Tan, 32, 16, 40)},
        {"WDOOR2", 128, 128, Door},
        {"WDOORL", 64, 128, Door},
        {"WTRACK", 8, 128, Track},
        {"WSHAWN", 64, 128, Panels(Ramps::Khaki, 64, 32, 150)},
        {"WBRICK1", 64, 128, Bricks(Ramps::Red, 32, 16, 96)},
        {"WBRICK2", 64, 128, Bricks(Ramps::Rust, 16, 8, 108)},
        {"WSTONE1", 64, 128, Blocks(Ramps::Khaki, 32)},
        {"WSTONE2", 64, 128, Blocks(Ramps::Green, 24)},
        {"WWOOD1", 64, 128, Planks(Ramps::Khaki, 16)},
        {"WWOOD2", 64, 128, Planks(Ramps::Rust, 8)},
        {"WMETAL1", 64, 128, Panels(Ramps::Indigo, 64, 64, 170)},
        {"WMETAL2", 64, 64, Panels(Ramps::Rust, 32, 64, 170)},
        {"WPANEL1", 64, 128, Panels(Ramps::Teal, 16, 128, 200)},
        {"WTECH1", 64, 128, Tech(Ramps::Cyan)},
        {"WTECH2", 64, 128, Tech(Ramps::Red)},
        {"WSUPP1", 32, 128, Panels(Ramps::Tan, 32, 16, 120)},
        {"WROCK1", 64, 128, Rock(Ramps::Tan, 140)},
        {"WROCK2", 64, 128, Rock(Ramps::Grey, 120)},
        {"WMARB1", 64, 128, Marble(Ramps::Green, Ramps::Teal)},
        {"WMARB2", 64, 128, Marble(Ramps::Khaki, Ramps::Rust)},
        {"WSKIN1", 64, 128, Skin},
        {"WSKY1", 64, 128, Sky(Ramps::Blue, Ramps::Green, 0)},
        {"WSKY2", 64, 128, Sky(Ramps::Blue, Ramps::Green, 1)},
        {"WSKY3", 64, 128, Sky(Ramps::Fire, Ramps::Rust, 2)},
        {"WSKY4", 64, 128, Sky(Ramps::Indigo, Ramps::Grey, 3)},
        {"WGRATE", 64, 128, Grate(16, 4)},
        {"WBARS", 64, 128, Bars},
        {"WPIPE", 64, 12, Pipe},
        {"WLAMP", 32, 24, Lamp},
        {"WSWOFF", 32, 32, Switch(Ramps::Red)},
        {"WSWON", 32, 32, Switch(Ramps::Green)},
        {"WEXIT", 64, 16, ExitSign},
        {"WSCREEN", 48, 40, Screen},
        {"WCRATE", 64, 64, Crate},
        {"WSTEP1", 64, 16, Step(Ramps::Tan)},
        {"WSTEP2", 64, 16, Step(Ramps::Grey)},
        {"WBEAM", 64, 24, Beam},
        {"WBOLTS", 64, 128, Bolts},
    };
    return patches;
}

}  // namespace

std::vector<std::string> PatchNames()
{
    std::vector<std::string> names;
    for (const PatchArt &art : Patches())
        names.push_back(art.name);
    return names;
}

std::vector<Lump> BuildPatches()
{
    std::vector<Lump> lumps;
    for (const PatchArt &art : Patches())
    {
        Canvas canvas(art.width, art.height);
        // A fresh generator per patch, seeded from its name, so adding or moving an entry leaves
        // the other patches' pixels unchanged.
        DemoRandom rng(NameSeed(art.name));
        art.paint(canvas, rng);
        // Every wall patch is encoded with zero left and top offsets.
        lumps.push_back({art.name, EncodePicture(canvas, 0, 0)});
    }
    return lumps;
}
