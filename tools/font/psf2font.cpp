// Turns an 8x8 PSF console font (PSF1 or PSF2, gzip-compressed or not, with a Unicode
// table) into ZEM's glyph table: 256 glyphs of 8 bytes in PC code-page-437 order, each
// byte one row from the top, bit 7 the leftmost pixel.
// Usage: psf2font FONT.psf.gz OUTPUT.cpp

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/cp437.h"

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
