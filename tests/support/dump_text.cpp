/*
 * Builds the dump command's expected text: a title line, then one line per sixteen bytes showing a
 * hex offset, padded hex bytes and a character column.
 */
#include "support/dump_text.h"

#include <algorithm>
#include <cstdio>

std::string DumpTitle(const std::string &name, size_t size)
{
    return "Contents of entry " + name + " (size = " + std::to_string(size) + " bytes):\n";
}

std::string DumpLines(const std::vector<uint8_t> &bytes, size_t first, size_t count)
{
    std::string text;
    for (size_t line = first; line < first + count && 16 * line < bytes.size(); line++)
    {
        size_t from = 16 * line, to = std::min(from + 16, bytes.size());
        char piece[32];
        snprintf(piece, sizeof piece, "%04zX: ", from);
        text += piece;
        for (size_t at = from; at < from + 16; at++)
        {
            if (at < to)
                snprintf(piece, sizeof piece, " %02X", bytes[at]);
            text += at < to ? piece : "   ";
        }
        text += "   ";
        for (size_t at = from; at < to; at++)
            text += bytes[at] < 32 ? ' ' : static_cast<char>(bytes[at]);
        text += "\n";
    }
    return text;
}
