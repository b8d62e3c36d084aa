// Texture alignment: Y offsets so that the textures of several walls start at one height,
// and X offsets so that a texture runs on along a chain of walls without a seam.
#include <cstdio>
#include <cstring>

#include "level/level.h"
#include "objects/operations.h"
#include "platform/int16.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "viewers/textures.h"

// A wall under a lower neighbouring ceiling shows its texture from that ceiling down;
// every other wall from its own Sector's ceiling.
int16_t SideDefReferenceHeight(int16_t sideDef)
{
    int16_t other = -1;
    for (int16_t i = 0; i < LineDefCount; i++)
        if (LineDefs[i].sideDef1 == sideDef || LineDefs[i].sideDef2 == sideDef)
        {
            other = LineDefs[i].sideDef1 == sideDef ? LineDefs[i].sideDef2 : LineDefs[i].sideDef1;
            break;
        }
    int16_t own = SideDefs[sideDef].sector;
    if (own < 0)
        return 0;
    const Sector &s = Sectors[own];
    if (other >= 0 && SideDefs[other].sector >= 0)
    {
        const Sector &o = Sectors[SideDefs[other].sector];
        if (o.ceilingHeight < s.ceilingHeight && o.ceilingHeight > s.floorHeight)
            return o.ceilingHeight;
    }
    return s.ceilingHeight;
}

// The first SideDef keeps offset 0; each other one is shifted by the difference of the
// reference heights, within one height of the texture's 128-unit repeat.
void AlignYOffsets(SelectionList *list)
{
    if (*list == nullptr)
        return;
    int16_t first = (*list)->objNum;
    int32_t reference = SideDefReferenceHeight(first);
    SideDefs[first].yOffset = 0;
    UnSelectObject(list, first);
    while (*list != nullptr)
    {
        int16_t sideDef = (*list)->objNum;
        SideDefs[sideDef].yOffset = static_cast<int16_t>((reference - SideDefReferenceHeight(sideDef)) % 128);
        UnSelectObject(list, sideDef);
    }
    LevelChanged = 1;
}

namespace
{
// The first LineDef, in number order, that uses a SideDef on either side; -1 for none.
int16_t FirstLineDefOf(int16_t sideDef)
{
    for (int16_t i = 0; i < LineDefCount; i++)
        if (LineDefs[i].sideDef1 == sideDef || LineDefs[i].sideDef2 == sideDef)
            return i;
    return -1;
}

// Drops from the head of the list every SideDef that its first LineDef has on the other
// side (or that no LineDef uses); false when the list runs empty.
bool KeepChosenSide(SelectionList *list, int16_t side)
{
    while (*list != nullptr)
    {
        int16_t sideDef = (*list)->objNum;
        int16_t first = FirstLineDefOf(sideDef);
        bool otherSide = first < 0 || (side == 1 ? LineDefs[first].sideDef2 : LineDefs[first].sideDef1) == sideDef;
        if (!otherSide)
            return true;
        UnSelectObject(list, sideDef);
    }
    return false;
}

// The first LineDef, in number order, that has the SideDef on the chosen side.
int16_t LineDefWithSide(int16_t sideDef, int16_t side)
{
    for (int16_t i = 0; i < LineDefCount; i++)
        if ((side == 1 ? LineDefs[i].sideDef1 : LineDefs[i].sideDef2) == sideDef)
            return i;
    return -1;
}

void NoTextureNotice(int16_t sideDef)
{
    char line[40];
    snprintf(line, sizeof line, "No texture for SideDef #%d.", sideDef);
    RefuseWithNotice(line, nullptr);
}

// The offset at which the texture starts, 0 ... width, asked in a box of its own; -1 when
// the user leaves the box with Esc.
int16_t AskInitialOffset(int16_t width)
{
    char prompt[60];
    snprintf(prompt, sizeof prompt, "Enter initial offset between 0 and %d:", width);
    int16_t offset = AskIntegerWithPrompt(-1, -1, prompt, 0, width, 0);
    return offset == CancelledInteger ? -1 : offset;
}

// The lines of the side menu; each sets the side, whether textures must match the first
// one, and whether to ask for the first offset.
struct AlignChoice
{
    const char *text;
    int16_t side;
    bool checkTextures;
    bool askOffset;
};
const AlignChoice AlignChoices[8] = {
    {" SideDef 1,  Check for identical textures.     ", 1, true, false},
    {" SideDef 1,  As above, but with inital offset. ", 1, true, true},
    {" SideDef 1,  No texture checking.              ", 1, false, false},
    {" SideDef 1,  As above, but with inital offset. ", 1, false, true},
    {" SideDef 2, Check for identical textures.     ", 2, true, false},
    {" SideDef 2, As above, but with inital offset. ", 2, true, true},
    {" SideDef 2, No texture checking.              ", 2, false, false},
    {" SideDef 2, As above, but with inital offset. ", 2, false, true},
};

// Walks the chain, each LineDef starting where the one before it ended, and sets the X
// offsets; the list is consumed. Offsets set before a notice stay.
void AlignChain(SelectionList *list, const AlignChoice &choice)
{
    if (!KeepChosenSide(list, choice.side))
        return;
    char reference[9] = {0};
    memcpy(reference, SideDefs[(*list)->objNum].normalTexture, 8);
    if (reference[0] == '-')
    {
        NoTextureNotice((*list)->objNum);
        return;
    }
    int16_t width, height;
    GetWallTextureSize(&width, &height, reference);
    int16_t initial = 0;
    if (choice.askOffset && (initial = AskInitialOffset(width)) < 0)
        return;

    int16_t offset = 0, previousEnd = -1;
    while (KeepChosenSide(list, choice.side))
    {
        int16_t sideDef = (*list)->objNum;
        if (choice.checkTextures && strncmp(SideDefs[sideDef].normalTexture, reference, 8) != 0)
        {
            NoTextureNotice(sideDef);
            return;
        }
        int16_t n = LineDefWithSide(sideDef, choice.side);
        if (LineDefs[n].start == previousEnd)
            SideDefs[sideDef].xOffset = offset;
        else if (previousEnd != -1)
        {
            char line[80];
            snprintf(line, sizeof line, "LineDef #%d is not contiguous with the previous LineDef, please reselect.", n);
            RefuseWithNotice(line, nullptr);
            return;
        }
        else
            SideDefs[sideDef].xOffset = offset = initial;
        LevelChanged = 1;
        previousEnd = LineDefs[n].end;
        const Vertex &start = Vertexes[LineDefs[n].start], &end = Vertexes[LineDefs[n].end];
        uint16_t length = ComputeDistance(Wrap16(end.x - start.x), Wrap16(end.y - start.y));
        // A texture that was not found has no width to wrap at: its offsets stay 0.
        offset = width > 0 ? static_cast<int16_t>(Wrap16(offset + Wrap16(length)) % width) : 0;
        UnSelectObject(list, sideDef);
    }
}
}  // namespace

// Esc in the side menu or in the offset box leaves every SideDef as it was.
void AlignXOffsets(SelectionList *list)
{
    int16_t chosen = ShowMenu(250, 110, "Aligning textures 'X' menu:", AlignChoices[0].text, AlignChoices[1].text,
                              AlignChoices[2].text, AlignChoices[3].text, AlignChoices[4].text, AlignChoices[5].text,
                              AlignChoices[6].text, AlignChoices[7].text, nullptr);
    if (chosen > 0)
        AlignChain(list, AlignChoices[chosen - 1]);
    ForgetSelection(list);
}
