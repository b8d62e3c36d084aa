// The undo history holds whole states of the level, not inverse operations: after each
// command the five arrays are compared with the current state's, and only an array that
// differs is copied; the others are shared with the state before. A drag of one vertex so
// costs one copy of VERTEXES, a deletion that cascades copies the arrays it touched, and
// undo is a plain copy back, exact to the byte whatever the command did.
//
// Each state keeps the change flags as they were after its command. A save makes its state
// the file's: from then on a state differs from the file unless it is that one, and its
// geometry differs when a step between them changed the geometry.
#include "editor/undo.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <vector>

#include "level/level.h"
#include "startup/errors.h"

size_t UndoMemoryLimit = size_t{256} << 20;

namespace
{
using Records = std::shared_ptr<const std::vector<uint8_t>>;

// The five arrays in the order of their lumps' kinds.
enum LevelArray
{
    ThingsArray,
    LineDefsArray,
    SideDefsArray,
    VertexesArray,
    SectorsArray,
    LevelArrayCount
};

struct LevelState
{
    Records arrays[LevelArrayCount];
    int16_t minX, maxX, minY, maxY;
    int16_t levelChanged, geometryChanged;
    int16_t geometryStep;  // the step into this state changed the geometry
    size_t ownBytes;       // bytes of records not shared with the state before
};

std::deque<LevelState> History;
// The state the level is in now.
long Current = 0;
size_t HeldBytes = 0;

template <typename Record>
Records Capture(const Record *data, int16_t count, const Records &before)
{
    size_t size = sizeof(Record) * static_cast<size_t>(count > 0 ? count : 0);
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(data);
    if (before != nullptr && before->size() == size && (size == 0 || memcmp(before->data(), bytes, size) == 0))
        return before;
    if (size == 0)
        return std::make_shared<const std::vector<uint8_t>>();
    return std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size);
}

template <typename Record>
void Restore(Record **data, int16_t *count, const Records &records)
{
    size_t size = records->size();
    if (size == 0)
    {
        free(*data);
        *data = nullptr;
    }
    else
    {
        void *resized = realloc(*data, size);
        if (resized == nullptr)
            FatalError("not enough memory to undo a change (%zu bytes)", size);
        *data = static_cast<Record *>(resized);
        memcpy(*data, records->data(), size);
    }
    *count = static_cast<int16_t>(size / sizeof(Record));
}

// The level as it stands, sharing every array that equals the one of `before`.
LevelState CaptureLevel(const LevelState *before)
{
    static const LevelState none{};
    const Records *old = (before != nullptr ? before : &none)->arrays;
    LevelState state{};
    state.arrays[ThingsArray] = Capture(Things, ThingCount, old[ThingsArray]);
    state.arrays[LineDefsArray] = Capture(LineDefs, LineDefCount, old[LineDefsArray]);
    state.arrays[SideDefsArray] = Capture(SideDefs, SideDefCount, old[SideDefsArray]);
    state.arrays[VertexesArray] = Capture(Vertexes, VertexCount, old[VertexesArray]);
    state.arrays[SectorsArray] = Capture(Sectors, SectorCount, old[SectorsArray]);
    state.minX = LevelMinX;
    state.maxX = LevelMaxX;
    state.minY = LevelMinY;
    state.maxY = LevelMaxY;
    state.levelChanged = LevelChanged;
    state.geometryChanged = GeometryChanged;
    return state;
}

void RestoreLevel(const LevelState &state)
{
    Restore(&Things, &ThingCount, state.arrays[ThingsArray]);
    Restore(&LineDefs, &LineDefCount, state.arrays[LineDefsArray]);
    Restore(&SideDefs, &SideDefCount, state.arrays[SideDefsArray]);
    Restore(&Vertexes, &VertexCount, state.arrays[VertexesArray]);
    Restore(&Sectors, &SectorCount, state.arrays[SectorsArray]);
    LevelMinX = state.minX;
    LevelMaxX = state.maxX;
    LevelMinY = state.minY;
    LevelMaxY = state.maxY;
    LevelChanged = state.levelChanged;
    GeometryChanged = state.geometryChanged;
}

// Bytes of the records that `state` holds and `before` does not share.
size_t BytesNotShared(const LevelState &state, const LevelState *before)
{
    size_t bytes = 0;
    for (int a = 0; a < LevelArrayCount; a++)
        if (before == nullptr || state.arrays[a] != before->arrays[a])
            bytes += state.arrays[a]->size();
    return bytes;
}

// Whether the BSP data of `a` would not do for `b`: any vertex or LineDef differs, a
// SideDef faces another Sector, or the number of SideDefs or Sectors differs.
bool GeometryDiffers(const LevelState &a, const LevelState &b)
{
    if (a.arrays[VertexesArray] != b.arrays[VertexesArray] || a.arrays[LineDefsArray] != b.arrays[LineDefsArray])
        return true;
    if (a.arrays[SectorsArray]->size() != b.arrays[SectorsArray]->size())
        return true;
    const std::vector<uint8_t> &sidesA = *a.arrays[SideDefsArray], &sidesB = *b.arrays[SideDefsArray];
    if (sidesA.size() != sidesB.size())
        return true;
    for (size_t at = offsetof(SideDef, sector); at < sidesA.size(); at += SideDefSize)
        if (memcmp(&sidesA[at], &sidesB[at], sizeof(int16_t)) != 0)
            return true;
    return false;
}

// The file now holds `saved`: every other state is changed against it, and its geometry
// differs when a step between them changed the geometry.
void FileHoldsState(long saved)
{
    LevelState &file = History[static_cast<size_t>(saved)];
    file.levelChanged = 0;
    int16_t geometry = file.geometryChanged;
    for (long i = saved + 1; i < static_cast<long>(History.size()); i++)
    {
        LevelState &state = History[static_cast<size_t>(i)];
        geometry = static_cast<int16_t>(geometry | state.geometryStep);
        state.levelChanged = 1;
        state.geometryChanged = geometry;
    }
    geometry = file.geometryChanged;
    for (long i = saved - 1; i >= 0; i--)
    {
        LevelState &state = History[static_cast<size_t>(i)];
        geometry = static_cast<int16_t>(geometry | History[static_cast<size_t>(i + 1)].geometryStep);
        state.levelChanged = 1;
        state.geometryChanged = geometry;
    }
}

// Drops the steps that could be redone.
void DropRedoSteps()
{
    while (static_cast<long>(History.size()) > Current + 1)
    {
        HeldBytes -= History.back().ownBytes;
        History.pop_back();
    }
}

// Drops the oldest steps while the history holds more than its share of memory, keeping
// the minimum number of steps.
void DropOldestSteps()
{
    while (History.size() > static_cast<size_t>(UndoMinimumSteps) + 1 && HeldBytes > UndoMemoryLimit)
    {
        // The records the next state shares with the oldest stay: they become its own.
        size_t shared = 0;
        for (int a = 0; a < LevelArrayCount; a++)
            if (History[1].arrays[a] == History[0].arrays[a])
                shared += History[0].arrays[a]->size();
        HeldBytes -= History[0].ownBytes - shared;
        History[1].ownBytes += shared;
        History.pop_front();
        Current--;
    }
}

void StartHistoryWithLevel()
{
    History.clear();
    LevelState state = CaptureLevel(nullptr);
    state.ownBytes = BytesNotShared(state, nullptr);
    HeldBytes = state.ownBytes;
    History.push_back(state);
    Current = 0;
}
}  // namespace

void StartUndoHistory()
{
    try
    {
        StartHistoryWithLevel();
    }
    catch (const std::bad_alloc &)
    {
        // Without room for one copy of the level the editor works on without undo.
        FreeUndoHistory();
    }
}

void FreeUndoHistory()
{
    History.clear();
    History.shrink_to_fit();
    Current = 0;
    HeldBytes = 0;
}

void RecordUndoStep()
{
    if (History.empty())
        return;
    LevelState &now = History[static_cast<size_t>(Current)];
    try
    {
        LevelState next = CaptureLevel(&now);
        bool same = true;
        for (int a = 0; a < LevelArrayCount; a++)
            same = same && next.arrays[a] == now.arrays[a];
        if (same)
        {
            // No step; the bounds and the flags follow the level (a save clears them).
            bool flagsMoved = now.levelChanged != LevelChanged || now.geometryChanged != GeometryChanged;
            next.geometryStep = now.geometryStep;
            next.ownBytes = now.ownBytes;
            now = next;
            if (flagsMoved && !LevelChanged)
                FileHoldsState(Current);
            return;
        }
        DropRedoSteps();
        next.geometryStep = static_cast<int16_t>((GeometryChanged && !now.geometryChanged) || GeometryDiffers(now, next));
        next.ownBytes = BytesNotShared(next, &now);
        History.push_back(next);
        HeldBytes += next.ownBytes;
        Current++;
        if (!LevelChanged)
            FileHoldsState(Current);
        DropOldestSteps();
    }
    catch (const std::bad_alloc &)
    {
        // No room for another copy: the history starts again from the level as it is.
        FreeUndoHistory();
        StartUndoHistory();
    }
}

int16_t UndoLevelChange()
{
    if (Current <= 0 || History.empty())
        return 0;
    Current--;
    RestoreLevel(History[static_cast<size_t>(Current)]);
    return 1;
}

int16_t RedoLevelChange()
{
    if (Current + 1 >= static_cast<long>(History.size()))
        return 0;
    Current++;
    RestoreLevel(History[static_cast<size_t>(Current)]);
    return 1;
}

int UndoStepsAvailable()
{
    return static_cast<int>(Current);
}

size_t UndoHistoryBytes()
{
    return HeldBytes + History.size() * sizeof(LevelState);
}
