// The Things' sprites on the map: each Thing's front view, scaled to fit the square of its
// circle, drawn over its mark in the palette's own colours.
#include <algorithm>
#include <cmath>

#include "platform/screen.h"
#include "view3d/render3d.h"

void DrawMapSprite(double sx, double sy, double half, int16_t type)
{
    char sprite[5];
    char frame;
    bool mirrored = false;
    if (half < 1 || !ThingSpriteName(type, sprite, &frame))
        return;
    const ViewPicture *picture = ViewSpriteRotation(sprite, frame, 1, &mirrored);
    if (picture == nullptr || picture->width <= 0 || picture->height <= 0)
        return;
    // One scale for both sides, so that the picture keeps its shape inside the square.
    double scale = 2 * half / std::max(picture->width, picture->height);
    double left = sx - picture->width * scale / 2, top = sy - picture->height * scale / 2;
    int x1 = std::max(0, static_cast<int>(std::ceil(left - 0.5)));
    int x2 = std::min(Screen.width, static_cast<int>(std::ceil(left + picture->width * scale - 0.5))) - 1;
    int y1 = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
    int y2 = std::min(Screen.height, static_cast<int>(std::ceil(top + picture->height * scale - 0.5))) - 1;
    for (int x = x1; x <= x2; x++)
    {
        int column = std::clamp(static_cast<int>((x + 0.5 - left) / scale), 0, picture->width - 1);
        if (mirrored)
            column = picture->width - 1 - column;
        size_t base = static_cast<size_t>(column) * static_cast<size_t>(picture->height);
        for (int y = y1; y <= y2; y++)
        {
            int row = std::clamp(static_cast<int>((y + 0.5 - top) / scale), 0, picture->height - 1);
            if (picture->opaque[base + static_cast<size_t>(row)])
                PutPixel(x - Screen.viewX1, y - Screen.viewY1, picture->pixels[base + static_cast<size_t>(row)]);
        }
    }
}
