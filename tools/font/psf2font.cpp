// Turns an 8x8 PSF console font (PSF1 or PSF2, gzip-compressed or not, with a Unicode
// table) into ZEM's glyph table: 256 glyphs of 8 bytes in PC code-page-437 order, each
// byte one row from the top, bit 7 the leftmost pixel.
// Usage: psf2font FONT.psf.gz OUTPUT.cpp

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

// Unicode code point of every character of code page 437.
static const uint16_t Cp437ToUnicode[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Characters the font may lack, drawn by a close relative: the middle dot serves for the
// bullet operator, the heavy check mark or square root for 251, and so on.
static const std::pair<uint16_t, uint16_t> Substitutes[] = {
    {0x2219, 0x00B7}, {0x221A, 0x2713}, {0x2666, 0x25C6}, {0x2022, 0x00B7}, {0x25A0, 0x25AE}, {0x25BA, 0x25B6}, {0x25C4, 0x25C0},
};

static bool Fail(const char *message)
{
    fprintf(stderr, "psf2font: %s\n", message);
    return false;
}

static bool ReadAll(const char *path, std::vector<uint8_t> &bytes)
{
    gzFile in = gzopen(path, "rb");  // reads plain files as well
    if (in == nullptr)
        return false;
    uint8_t chunk[65536];
    int got;
    while ((got = gzread(in, chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    gzclose(in);
    return got == 0;
}

// Decodes one UTF-8 character at bytes[pos]; returns the code point and advances pos.
static uint32_t DecodeUtf8(const std::vector<uint8_t> &bytes, size_t &pos)
{
    uint8_t c = bytes[pos++];
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t code = more == 3 ? c & 0x07 : more == 2 ? c & 0x0F : more == 1 ? c & 0x1F : c;
    while (more-- > 0 && pos < bytes.size())
        code = (code << 6) | (bytes[pos++] & 0x3F);
    return code;
}

static bool Convert(const char *fontPath, const char *outPath)
{
    std::vector<uint8_t> font;
    if (!ReadAll(fontPath, font))
        return Fail("cannot read the font");

    size_t glyphStart, glyphCount, glyphSize, tableStart;
    bool psf2 = false;
    if (font.size() >= 4 && font[0] == 0x36 && font[1] == 0x04)
    {
        glyphStart = 4;
        glyphCount = (font[2] & 1) ? 512 : 256;
        glyphSize = font[3];
        if (!(font[2] & 2))
            return Fail("the font has no Unicode table");
    }
    else if (font.size() >= 32 && font[0] == 0x72 && font[1] == 0xB5 && font[2] == 0x4A && font[3] == 0x86)
    {
        auto u32 = [&](size_t at) { return font[at] | font[at + 1] << 8 | font[at + 2] << 16 | uint32_t(font[at + 3]) << 24; };
        psf2 = true;
        glyphStart = u32(8);
        if (!(u32(12) & 1))
            return Fail("the font has no Unicode table");
        glyphCount = u32(16);
        glyphSize = u32(20);
        if (u32(24) != 8 || u32(28) != 8)
            return Fail("the font is not 8x8");
    }
    else
        return Fail("not a PSF font");
    if (glyphSize != 8)
        return Fail("the font is not 8x8");
    tableStart = glyphStart + glyphCount * glyphSize;
    if (tableStart > font.size())
        return Fail("the font is truncated");

    // Unicode table: for each glyph its code points, then a terminator; sequences
    // (after a start mark) describe combined characters and are skipped.
    std::map<uint32_t, size_t> glyphOf;
    size_t pos = tableStart;
    for (size_t glyph = 0; glyph < glyphCount && pos < font.size(); glyph++)
    {
        bool inSequence = false;
        while (pos < font.size())
        {
            uint32_t code;
            if (psf2)
            {
                if (font[pos] == 0xFF) { pos++; break; }
                if (font[pos] == 0xFE) { pos++; inSequence = true; continue; }
                code = DecodeUtf8(font, pos);
            }
            else
            {
                if (pos + 1 >= font.size()) { pos = font.size(); break; }
                code = font[pos] | font[pos + 1] << 8;
                pos += 2;
                if (code == 0xFFFF) break;
                if (code == 0xFFFE) { inSequence = true; continue; }
            }
            if (!inSequence && glyphOf.find(code) == glyphOf.end())
                glyphOf[code] = glyph;
        }
    }

    FILE *out = fopen(outPath, "w");
    if (out == nullptr)
        return Fail("cannot write the output");
    fprintf(out, "// Made by psf2font from %s; do not edit.\n#include <cstdint>\n\n", fontPath);
    fprintf(out, "extern const uint8_t Font8x8[256][8];\nconst uint8_t Font8x8[256][8] = {\n");
    int missing = 0;
    for (int c = 0; c < 256; c++)
    {
        uint32_t code = Cp437ToUnicode[c];
        auto found = glyphOf.find(code);
        for (const auto &sub : Substitutes)
            if (found == glyphOf.end() && sub.first == code)
                found = glyphOf.find(sub.second);
        fprintf(out, "    {");
        for (int row = 0; row < 8; row++)
        {
            unsigned bits = (c != 0 && found != glyphOf.end()) ? font[glyphStart + found->second * 8 + row] : 0;
            fprintf(out, "0x%02X%s", bits, row < 7 ? ", " : "");
        }
        fprintf(out, "},  // %d\n", c);
        if (c != 0 && found == glyphOf.end())
        {
            fprintf(stderr, "psf2font: no glyph for character %d (U+%04X); left blank\n", c, code);
            missing++;
        }
    }
    fprintf(out, "};\n");
    if (fclose(out) != 0)
        return Fail("cannot write the output");
    return true;
}

int main(int argc, char **argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: psf2font FONT.psf[.gz] OUTPUT.cpp\n");
        return 2;
    }
    return Convert(argv[1], argv[2]) ? 0 : 1;
}
