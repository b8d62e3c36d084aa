// The 3D view's renderer: the level as the player sees it from a point, drawn into the
// framebuffer from a BSP tree of its own. It reads the level arrays, the archives' pictures
// and the framebuffer, and knows nothing of the editor.
#pragma once

#include <cstdint>
#include <vector>

// Where the view stands and looks: a map point, the eye's height, the direction it faces
// in degrees (0 east, 90 north), and how far it looks up (the game's own view: 0).
struct ViewPoint
{
    double x, y, z;
    double angle;
    double look = 0;  // lines of the game's picture the horizon lies below the centre
};

// The farthest the view looks up or down, in lines of the game's picture.
constexpr double MaxLook = 80;

// The eye stands this far above the floor of its Sector.
constexpr int ViewEyeHeight = 41;
// Things nearer to the eye than this are not drawn.
constexpr double NearestThing = 4.0;

// Which part of a wall a pixel shows.
enum WallPart : int16_t
{
    UpperPart = 0,
    MiddlePart = 1,
    LowerPart = 2,
};

// What a pixel of the view shows.
enum PickKind : int16_t
{
    PickNothing = 0,
    PickWall,
    PickFloor,
    PickCeiling,
    PickThing,
};

struct ViewPick
{
    int16_t kind;     // a PickKind
    int16_t lineDef;  // walls
    int16_t sideDef;
    int16_t part;     // a WallPart
    int16_t sector;   // walls (the side's Sector), floors and ceilings
    int16_t thing;    // Things
    char name[9];     // the texture or flat
};

// The tree built for the view: the level's vertices with those the builder added, the
// segs, the sub-sectors and the nodes, in plain arrays. Children are node numbers, or
// 0x8000 + a sub-sector number.
struct ViewSeg
{
    int16_t start, end;  // numbers in ViewVertexes
    int16_t lineDef;
    int16_t side;        // 0 along sideDef1, 1 along sideDef2
    int16_t offset;      // distance from the beginning of the side to the seg's start
};
struct ViewSubSector
{
    int32_t firstSeg, numSegs;
};
struct ViewNode
{
    int32_t x, y, dx, dy;
    int32_t box[2][4];  // right then left: minX, maxX, minY, maxY
    int32_t child[2];   // right then left
};
struct ViewVertex
{
    double x, y;
};

extern std::vector<ViewVertex> ViewVertexes;
extern std::vector<ViewSeg> ViewSegs;
extern std::vector<ViewSubSector> ViewSubSectors;
extern std::vector<ViewNode> ViewNodes;
extern int32_t ViewRootChild;  // the root: a node number, or 0x8000 + the lone sub-sector

// Builds the view's tree from the level as it stands in memory, with the node builder; the
// level, its change flags and the builder's lists for a save are left exactly as they
// were. LineDefs that refer to vertices or SideDefs that do not exist are left out.
// Returns 0 when the level has no sides at all.
int16_t BuildViewWorld();

// Frees the tree and the pictures read for the view.
void FreeViewWorld();
// Forgets the pictures read for the view, so that the next frame reads them afresh.
void FreeViewArt();

// The Sector whose part of the map holds the point, or -1 outside every Sector.
int16_t ViewSectorAt(double x, double y);

// Draws the view from `eye` into the screen rectangle (0, 0)-(width - 1, height - 1),
// leaving the rest of the screen alone. Thing `hidden` (or -1) is not drawn. `pick`, when
// given, receives what the pixel at the rectangle's centre shows.
void RenderView(const ViewPoint &eye, int width, int height, int16_t hidden, ViewPick *pick);

// The two palette indices of the checker that stands for a missing texture, flat or sprite.
constexpr uint8_t CheckerColorA = 251;
constexpr uint8_t CheckerColorB = 0;
// The side of one square of the checker, in texture pixels.
constexpr int CheckerSquare = 8;

// A decoded picture: column-major palette indices with a mask of the pixels that are there.
struct ViewPicture
{
    int width = 0, height = 0;
    int leftOffset = 0, topOffset = 0;
    std::vector<uint8_t> pixels;  // width * height, column by column
    std::vector<uint8_t> opaque;  // 1 where a post covers the pixel
    bool missing = true;          // the checker stands for it
};

// The composed wall texture of a name (the checker when it cannot be found or read).
const ViewPicture &ViewTexture(const char *name);
// The 64 x 64 flat of a name, row by row (the checker when missing).
const uint8_t *ViewFlat(const char *name, bool *missing);
// The named picture of the archives (sprites), or nullptr when there is none.
const ViewPicture *ViewSpritePicture(const char *name);
// The 34 light maps of "COLORMAP" (nullptr without it: nothing is darkened).
const uint8_t *ViewColormap();

// Decodes a column-coded picture from an entry's bytes; returns false (and leaves the
// picture missing) when its header or column offsets do not fit the entry.
bool DecodeViewPicture(const uint8_t *bytes, int32_t size, ViewPicture *picture);

// The sprite of a Thing type: its four letters and frame from the table of types, or false
// for a type with no row (or no sprite in the game).
bool ThingSpriteName(int16_t type, char sprite[5], char *frame);

// The picture of a sprite seen from a direction: rotation 1 (front) ... 8, or the
// one picture of rotation 0. nullptr when the archives hold none; *mirrored says whether
// it is to be drawn mirrored.
const ViewPicture *ViewSpriteRotation(const char sprite[5], char frame, int rotation, bool *mirrored);

// The light map number for a Sector light level: for walls (with the east-west / north-south
// step already added to n = light / 16) at perpendicular distance d, and for planes at
// distance z along the view direction. Both lie in 0 ... 31.
int WallLightMap(int n, double d);
int PlaneLightMap(int n, double z);

// The front view of a Thing type's sprite, scaled to fit a square of `half` pixels either
// side of the screen point (sx, sy), in the palette's colours; nothing for a type without
// a sprite.
void DrawMapSprite(double sx, double sy, double half, int16_t type);
