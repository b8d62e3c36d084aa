// The three small levels laid out by hand: each shows some of what the editor builds
// (rooms, doors, lifts, stairs, windows, teleporters, player and deathmatch starts).
#include <stdexcept>

#include "levelplan.h"

namespace
{

// Builds a plain room style: one wall texture serves as middle, upper and lower, and kind, special
// and tag stay as SectorStyle sets them.
SectorStyle Style(int floor, int ceiling, const char *floorFlat, const char *ceilingFlat, int light,
                  const char *wall)
{
    SectorStyle s;
    s.floor = floor;
    s.ceiling = ceiling;
    s.floorFlat = floorFlat;
    s.ceilingFlat = ceilingFlat;
    s.light = light;
    s.wall = s.upper = s.lower = wall;
    return s;
}

SectorStyle DoorStyle(int floor)
{
    // A door sector starts closed, with its ceiling at its floor. DOORTRAK goes on its one-sided
    // jambs. BIGDOOR2 is the upper texture that WriteLevel puts on the sides of neighbours whose
    // ceiling is higher.
    SectorStyle s = Style(floor, floor, "FLAT18", "FLAT18", 160, "DOORTRAK");
    s.upper = "BIGDOOR2";
    s.kind = SectorKind::Door;
    return s;
}

// Hangar: a start room with pillars and a grated window onto a yard, a door to a hall
// with a slime pit, stairs up to an open court, and a lift up to a ledge with the exit.
LevelPlan Hangar()
{
    LevelPlan plan;
    // Room, Hole and Outline only record outlines. Sector numbers come from AddSector in call
    // order, and that is the order the SECTORS lump lists them in.
    int start = plan.AddSector(Style(0, 160, "FLOOR0_3", "FLAT18", 192, "GRAY4"));
    plan.Room(start, 0, 0, 512, 384);
    // These two holes have nothing drawn inside them, so every side becomes a one-sided wall,
    // leaving two pillars standing in the room.
    plan.Hole(start, 288, 96, 320, 128);
    plan.Hole(start, 288, 256, 320, 288);

    SectorStyle yardStyle = Style(0, 256, "GRASS1", "F_SKY1", 224, "ROCK1");
    int yard = plan.AddSector(yardStyle);
    plan.Room(yard, 128, 384, 384, 512);
    // The yard's south side lies along the start room's north side. WriteLevel therefore cuts the
    // room's side at x 128 and 384 and pairs the shared stretch into a two-sided line. Mark then
    // finds that line by exactly these two ends and applies the mark's values to it.
    plan.Mark({{128, 384}, {384, 384}, 0, 0, 1, "", "MIDGRATE"});

    // A door 16 units deep between the start room's east wall at x 512 and the hall's west edge at
    // x 528.
    plan.Room(plan.AddSector(DoorStyle(0)), 512, 160, 528, 224);

    // The hall wraps around the lift that stands in its east end.
    int hall = plan.AddSector(Style(0, 128, "FLOOR4_8", "CEIL1_1", 160, "BRICK1"));
    // The corners run clockwise, as Room's do, and the notch from x 976 to 1040 leaves space for
    // the lift.
    plan.Outline(hall, {{528, 64}, {528, 320}, {1040, 320}, {1040, 256}, {976, 256}, {976, 128}, {1040, 128}, {1040, 64}});
    SectorStyle slime = Style(-16, 128, "NUKAGE1", "CEIL1_1", 192, "BRICK1");
    slime.special = 7;
    // The pit is cut from the hall first and then filled, so each pit edge pairs into a two-sided
    // line. Because the pit's floor is at -16, its own sides show the hall's lower texture.
    plan.Hole(hall, 656, 128, 784, 256);
    plan.Room(plan.AddSector(slime), 656, 128, 784, 256);

    // The lift rests at the ledge height of 128. Its edge with the hall (floor 0) gets LiftType
    // with the hall first. Its edge with the ledge, where the floors match, gets LiftFromAboveType
    // facing the lift. Both lines carry tag 1, the lift sector's own tag.
    SectorStyle lift = Style(128, 256, "FLOOR4_8", "CEIL1_1", 160, "SHAWN2");
    lift.kind = SectorKind::Lift;
    lift.tag = 1;
    plan.Room(plan.AddSector(lift), 976, 128, 1040, 256);
    int ledge = plan.AddSector(Style(128, 256, "FLOOR5_1", "CEIL5_1", 176, "METAL1"));
    plan.Room(ledge, 1040, 64, 1296, 320);
    // A block 32 units square inside the ledge; its west face is the line marked just below.
    plan.Hole(ledge, 1200, 176, 1232, 208);
    plan.Mark({{1200, 208}, {1200, 176}, 11, 0, 0, "SW1GRAY", ""});

    // Six steps climb 16 units each going north, from y 320 to 512 and from the hall's floor 0
    // toward the court's 112. Each ceiling sits 128 above its floor, and setting step.lower makes
    // the risers seen from below show STEP1.
    for (int i = 0; i < 6; i++)
    {
        SectorStyle step = Style(16 * (i + 1), 144 + 16 * i, "STEP1", "FLAT18", 176, "GRAY1");
        step.lower = "STEP1";
        plan.Room(plan.AddSector(step), 720, 320 + 32 * i, 848, 352 + 32 * i);
    }
    int court = plan.AddSector(Style(112, 320, "FLOOR1_1", "F_SKY1", 208, "STONE1"));
    plan.Room(court, 640, 512, 928, 768);
    // A snapped octagonal hole with nothing inside it: a column standing in the court.
    plan.PolygonHole(court, 784, 640, 48, 8);

    // Thing takes x, y, angle and type, then optional flags.
    plan.Thing(96, 192, 0, 1);
    plan.Thing(96, 96, 0, 2);
    plan.Thing(96, 288, 0, 3);
    plan.Thing(160, 192, 0, 4);
    plan.Thing(600, 100, 0, 11);
    plan.Thing(1000, 300, 180, 11);
    plan.Thing(700, 720, 270, 11);
    plan.Thing(1250, 100, 90, 11);
    plan.Thing(448, 64, 0, 2028);
    plan.Thing(200, 460, 0, 43);
    plan.Thing(320, 460, 0, 2035);
    plan.Thing(880, 96, 180, 3004);
    plan.Thing(880, 288, 180, 3004, AllSkills | Deaf);
    plan.Thing(700, 300, 0, 2011);
    plan.Thing(580, 280, 0, 2001, AllSkills | MultiPlayerOnly);
    plan.Thing(880, 720, 225, 3001);
    plan.Thing(680, 560, 0, 2007);
    plan.Thing(1120, 280, 180, 9);
    plan.Thing(1250, 280, 0, 2012);
    plan.Thing(784, 400, 90, 34);
    return plan;
}

// Courtyard: an open yard with columns and a pool around a building entered by a door;
// inside, a stepped dais, a barred window onto the yard and the exit switch.
LevelPlan Courtyard()
{
    LevelPlan plan;
    int yard = plan.AddSector(Style(0, 256, "GRASS1", "F_SKY1", 224, "ROCK2"));
    // The yard is 1024 units square, centred on the origin. The four octagonal holes at (±352,
    // ±352) leave columns standing in it.
    plan.Room(yard, -512, -512, 512, 512);
    for (int sx : {-352, 352})
        for (int sy : {-352, 352})
            plan.PolygonHole(yard, sx, sy, 40, 8);
    // The pool is cut from the yard and filled with a sector 24 units lower, so its edges become
    // two-sided lines.
    plan.Hole(yard, -160, 256, 160, 448);
    plan.Room(plan.AddSector(Style(-24, 256, "WATER1", "F_SKY1", 224, "ROCK2")), -160, 256, 160, 448);

    // The building's footprint, 384 units square, is cut from the yard, but the hall fills only
    // 352 of it. The unfilled band, 16 units wide, becomes the outer wall. Only the door sector
    // and the window sill, both 16 deep, bridge that band.
    plan.Hole(yard, -192, -192, 192, 192);
    int hall = plan.AddSector(Style(0, 192, "MRBLFL1", "CEIL3_5", 176, "MARBLE1"));
    plan.Room(hall, -176, -176, 176, 176);
    plan.Room(plan.AddSector(DoorStyle(0)), -32, -192, 32, -176);

    SectorStyle sill = Style(32, 96, "FLAT1", "FLAT1", 192, "GRAY1");
    // The sill's floor at 32 and ceiling at 96 open a window through the wall band. Its yard-side
    // line at x 192 is the one the mark below changes.
    plan.Room(plan.AddSector(sill), 176, -64, 192, 64);
    plan.Mark({{192, -64}, {192, 64}, 0, 0, 1, "", "MIDBARS"});

    int outer = hall;
    // Each dais level is cut from the one before it and then filled: the halves are 96, 64 and 32,
    // the floors 16, 32 and 48, and the lights 192, 208 and 224.
    for (int level = 0; level < 3; level++)
    {
        int half = 96 - 32 * level;
        SectorStyle step = Style(16 * (level + 1), 192, "STEP2", "CEIL3_5", 192 + 16 * level, "MARBLE1");
        step.lower = "STEP2";
        int s = plan.AddSector(step);
        plan.Hole(outer, -half, -half, half, half);
        plan.Room(s, -half, -half, half, half);
        outer = s;
    }
    // A block 16 units square in the hall's north-east corner; its west face is marked just below.
    plan.Hole(hall, 128, 128, 144, 144);
    plan.Mark({{128, 144}, {128, 128}, 11, 0, 0, "SW1GRAY", ""});

    plan.Thing(-128, -384, 90, 1);
    plan.Thing(128, -384, 90, 2);
    plan.Thing(-384, -128, 90, 3);
    plan.Thing(384, -128, 90, 4);
    // One thing stands at each yard corner; those on the west face 0 and those on the east face
    // 180.
    for (int sx : {-448, 448})
        for (int sy : {-448, 448})
            plan.Thing(sx, sy, sx < 0 ? 0 : 180, 11);
    plan.Thing(0, 0, 0, 2013);
    plan.Thing(-120, 100, 270, 3001);
    plan.Thing(120, -100, 90, 3002, AllSkills | Deaf);
    plan.Thing(0, 352, 0, 2025);
    plan.Thing(-448, 0, 0, 2048);
    plan.Thing(448, 0, 0, 2049);
    plan.Thing(0, -448, 0, 2035);
    plan.Thing(-256, 448, 0, 54);
    plan.Thing(256, 448, 0, 43);
    plan.Thing(-140, -140, 0, 35);
    return plan;
}

// Arena: a deathmatch hall with cut corners, a lift to a central platform, pulsing
// lights, and side rooms behind doors joined by a teleporter.
LevelPlan Arena()
{
    LevelPlan plan;
    int arena = plan.AddSector(Style(0, 256, "MRBLFL1", "CEIL1_1", 176, "MARBLE2"));
    // An octagon with 45-degree cut corners, listed clockwise like Room's corners.
    plan.Outline(arena, {{-512, -256}, {-512, 256}, {-256, 512}, {256, 512}, {512, 256}, {512, -256}, {256, -512},
                         {-256, -512}});
    // This hole is filled by two sectors, both with floor 96: the lift strip along its south edge
    // and the platform north of the strip. The lift therefore gets LiftType against the arena and
    // LiftFromAboveType against the platform.
    plan.Hole(arena, -128, -192, 128, 128);
    SectorStyle lift = Style(96, 256, "FLOOR4_8", "CEIL1_1", 176, "SHAWN2");
    lift.kind = SectorKind::Lift;
    lift.tag = 1;
    plan.Room(plan.AddSector(lift), -128, -192, 128, -128);
    plan.Room(plan.AddSector(Style(96, 256, "FLAT14", "CEIL1_1", 208, "GRAY5")), -128, -128, 128, 128);
    // Two pads 96 units square at x ±400, each cut from the arena and filled, with the brighter
    // light and the special set on the pad sector.
    for (int side : {-1, 1})
    {
        SectorStyle glow = Style(0, 256, "MRBLFL1", "TLITE6_4", 240, "MARBLE2");
        glow.special = 8;
        plan.Hole(arena, side * 400 - 48, -48, side * 400 + 48, 48);
        plan.Room(plan.AddSector(glow), side * 400 - 48, -48, side * 400 + 48, 48);
    }

    // Doors at x 512 and -528 are cut into the octagon's flat east and west sides, and they lead
    // to the two side rooms.
    plan.Room(plan.AddSector(DoorStyle(0)), 512, -32, 528, 32);
    int tech = plan.AddSector(Style(0, 128, "FLOOR0_3", "TLITE6_1", 192, "TECH1"));
    plan.Room(tech, 528, -192, 784, 192);
    // The exit pad is its own sector, with tag 2 and light 255.
    SectorStyle exitPad = Style(0, 128, "FLAT5", "TLITE6_1", 255, "TECH1");
    exitPad.tag = 2;
    plan.Hole(tech, 688, -32, 752, 32);
    plan.Room(plan.AddSector(exitPad), 688, -32, 752, 32);

    plan.Room(plan.AddSector(DoorStyle(0)), -528, -32, -512, 32);
    int wood = plan.AddSector(Style(0, 144, "WOODFL1", "CEIL3_5", 160, "WOOD1"));
    plan.Room(wood, -784, -192, -528, 192);
    int pad = plan.AddSector(Style(0, 144, "FLAT14", "CEIL3_5", 224, "WOOD1"));
    plan.Hole(wood, -720, -32, -656, 32);
    plan.Room(pad, -720, -32, -656, 32);
    // The pad's corners, in order. Each edge from corner i to corner i + 1 (wrapping round to the
    // first) is a two-sided line between the pad and the wood room, and the loop gives all four
    // the same mark.
    const MapPoint corners[4] = {{-720, -32}, {-720, 32}, {-656, 32}, {-656, -32}};
    for (int i = 0; i < 4; i++)
        plan.Mark({corners[i], corners[(i + 1) % 4], 97, 2, 0, "", ""});

    plan.Thing(-64, -384, 90, 1);
    plan.Thing(64, -384, 90, 2);
    plan.Thing(-192, -448, 90, 3);
    plan.Thing(192, -448, 90, 4);
    // Eight starts; their angles step 45 degrees through the list, from 0 to 315.
    const MapPoint deathmatch[8] = {{-448, -192}, {448, -192}, {-448, 192}, {448, 192},
                                    {-192, 448},  {192, 448},  {0, 0},      {-600, 128}};
    for (int i = 0; i < 8; i++)
        plan.Thing(deathmatch[i].x, deathmatch[i].y, 45 * i, 11);
    plan.Thing(720, 0, 180, 14);
    plan.Thing(-400, 0, 0, 2003, AllSkills | MultiPlayerOnly);
    plan.Thing(400, 0, 0, 2004, AllSkills | MultiPlayerOnly);
    plan.Thing(0, 64, 0, 2006, AllSkills | MultiPlayerOnly);
    plan.Thing(600, 150, 0, 2046);
    plan.Thing(600, -150, 0, 2047);
    plan.Thing(-600, -150, 0, 2019);
    plan.Thing(0, 400, 270, 3003);
    plan.Thing(-300, 300, 315, 3005);
    plan.Thing(300, 300, 225, 3006);
    plan.Thing(-300, -300, 45, 16, AllSkills | Deaf);
    plan.Thing(300, -300, 135, 7, AllSkills | Deaf);
    return plan;
}

}  // namespace

// Only missions 1 to 3 have hand-made levels; any other number throws rather than returning an
// empty plan.
LevelPlan HandmadeLevel(int mission)
{
    switch (mission)
    {
    case 1: return Hangar();
    case 2: return Courtyard();
    case 3: return Arena();
    default: throw std::runtime_error("no hand-made level " + std::to_string(mission));
    }
}
