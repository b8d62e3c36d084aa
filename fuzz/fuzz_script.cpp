// An input script from outside, read as ZEM reads ZEM_SCRIPT: every line becomes events or
// ends ZEM through FatalError naming the line. The events that come out are sound: a key
// press has a code, a wait a count that is not negative, a line number within the script.
#include <string>

#include "fuzz_support.h"
#include "platform/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    try
    {
        for (const ScriptEvent &event : ParseInputScript(text, "FUZZ.ZS"))
        {
            if (event.line < 1 || event.line > lines)
                Finding("an event of line " + std::to_string(event.line) + " in a script of " +
                        std::to_string(lines) + " lines");
            if (event.kind == ScriptKey && event.key == 0)
                Finding("a key press without a code, line " + std::to_string(event.line));
            if (event.kind == ScriptWait && event.count < 0)
                Finding("a wait of " + std::to_string(event.count) + " polls, line " + std::to_string(event.line));
        }
    }
    catch (const FatalExit &exit)
    {
        CheckRefusal(exit);
    }
    return 0;
}
