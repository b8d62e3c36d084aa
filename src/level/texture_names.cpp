#include "level/texture_names.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "startup/errors.h"
#include "wad/wad.h"

char **WallTextureNames = nullptr;
int16_t WallTextureCount = 0;
char **FlatNames = nullptr;
int16_t FlatCount = 0;
std::vector<DamagedTextureDirectory> DamagedTextureDirectories;

namespace
{

// A name list must fit its 16-bit count.
constexpr long MaxNameCount = 32767;

int32_t Int32At(const uint8_t *bytes)
{
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

// An owned copy of an 8-byte name field, ended at its first NUL or after 8 characters.
char *CopyName(const char *field)
{
    size_t length = strnlen(field, 8);
    char *name = static_cast<char *>(malloc(length + 1));
    memcpy(name, field, length);
    name[length] = '\0';
    return name;
}

// Appends one owned name to a list, refusing a list that outgrows its 16-bit count.
void AppendName(char ***list, int16_t *count, char *name, const char *what)
{
    if (*count >= MaxNameCount)
    {
        free(name);
        FatalError("too many %s names (more than %ld)", what, MaxNameCount);
    }
    *list = static_cast<char **>(realloc(*list, (*count + 1) * sizeof(char *)));
    (*list)[*count] = name;
    (*count)++;
}

void FreeNames(char ***list, int16_t *count)
{
    for (int n = 0; n < *count; n++)
        free((*list)[n]);
    free(*list);
    *list = nullptr;
    *count = 0;
}

int CompareNames(const void *a, const void *b)
{
    return strcmp(*static_cast<char *const *>(a), *static_cast<char *const *>(b));
}

void SortNames(char **list, int16_t count)
{
    if (count > 1)
        qsort(list, count, sizeof(char *), CompareNames);
}

// "1 record", "2 records".
std::string HowMany(long count, const char *one, const char *many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Appends the name of every texture of a texture directory ("TEXTURE1" or "TEXTURE2"): a
// 32-bit count, that many 32-bit offsets from the start of the entry, and at each offset a
// record starting with the texture's 8-byte name. The directory comes from outside: the
// list takes what the entry holds, as the previews do. A count larger than the entry can
// list is cut to (size - 4) / 4, a negative one to none, a record whose name would lie
// outside the entry is skipped, and what was skipped is kept for the editor's notice. An
// absent entry adds nothing.
void AppendTextureDirectory(const char *entryName)
{
    MasterDirEntry *entry = FindMasterDirEntry(MasterDir, entryName);
    if (entry == nullptr)
        return;
    int32_t size = entry->dir.size;
    std::vector<uint8_t> bytes(size);
    if (size > 0)
    {
        SeekWad(entry->wadFile, entry->dir.start);
        ReadWadBytes(entry->wadFile, bytes.data(), size);
    }
    int32_t count = size >= 4 ? Int32At(bytes.data()) : 0;
    int32_t listed = std::clamp(count, 0, std::max(size - 4, 0) / 4);
    auto inside = [&](int32_t n) {
        int32_t offset = Int32At(bytes.data() + 4 + 4 * n);
        return offset >= 0 && offset <= size - 8;
    };
    int32_t read = 0;
    for (int32_t n = 0; n < listed; n++)
        read += inside(n) ? 1 : 0;
    int32_t outside = listed - read;
    if (WallTextureCount + static_cast<long>(read) > MaxNameCount)
        FatalError("too many wall texture names (more than %ld)", MaxNameCount);
    WallTextureNames = static_cast<char **>(realloc(WallTextureNames, (WallTextureCount + read) * sizeof(char *)));
    for (int32_t n = 0; n < listed; n++)
        if (inside(n))
        {
            int32_t offset = Int32At(bytes.data() + 4 + 4 * n);
            WallTextureNames[WallTextureCount++] = CopyName(reinterpret_cast<const char *>(bytes.data() + offset));
        }

    std::string skipped;
    if (size < 4)
        skipped = "all; " + HowMany(size, "byte", "bytes") + " cannot hold its count";
    else if (count < 0)
        skipped = "all; its count is " + std::to_string(count);
    else if (count > listed)
        skipped = HowMany(count - listed, "texture", "textures") + " past its end";
    if (outside > 0)
        skipped += (skipped.empty() ? "" : ", ") + HowMany(outside, "record", "records") + " outside it";
    if (skipped.empty())
        return;
    std::string line1 = std::string(entryName) + " is damaged (" + HowMany(size, "byte", "bytes") +
                        "); names read from it: " + std::to_string(read) + ".";
    DamagedTextureDirectories.push_back({line1, "Skipped: " + skipped + "."});
}

// Appends the name of every master entry strictly between the markers `first` and `last`.
// A pair whose start is missing, or that has no end after its start, adds nothing: without
// both markers nothing tells which entries are flats.
void AppendFlatRange(const char *first, const char *last)
{
    MasterDirEntry *start = FindMasterDirEntry(MasterDir, first);
    if (start == nullptr)
        return;
    MasterDirEntry *end = FindMasterDirEntry(start->next, last);
    if (end == nullptr)
        return;
    for (MasterDirEntry *entry = start->next; entry != end; entry = entry->next)
        AppendName(&FlatNames, &FlatCount, CopyName(entry->dir.name), "flat");
}

} // namespace

void LoadWallTextureNames()
{
    FreeWallTextureNames();
    DamagedTextureDirectories.clear();
    printf("Reading wall texture names\n");
    // The "-" entry stands for "no texture"; it sorts before every name that starts with a
    // letter or a digit.
    AppendName(&WallTextureNames, &WallTextureCount, CopyName("-"), "wall texture");
    AppendTextureDirectory("TEXTURE1");
    AppendTextureDirectory("TEXTURE2");
    SortNames(WallTextureNames, WallTextureCount);
}

void FreeWallTextureNames()
{
    FreeNames(&WallTextureNames, &WallTextureCount);
}

void LoadFlatNames()
{
    FreeFlatNames();
    printf("Reading floor/ceiling texture names\n");
    AppendFlatRange("F1_START", "F1_END");
    AppendFlatRange("F2_START", "F2_END");
    SortNames(FlatNames, FlatCount);
}

void FreeFlatNames()
{
    FreeNames(&FlatNames, &FlatCount);
}
