/*
 * Turns the text of an input script into a list of ScriptEvent values, one line at a time. Blank
 * lines and # comments are skipped; the first word picks the command and the rest are its
 * arguments, checked for count and range. Key names and typed characters become BIOS key codes
 * through the keys functions, and "text" yields one key event per character. Any malformed line
 * stops the program through BadLine, which names the script, the line number and the reason.
 */
#include "platform/script.h"

#include "platform/keys.h"
#include "startup/errors.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <strings.h>

namespace
{
// The largest number accepted for coordinates, buttons and wait counts.
constexpr long ScriptNumberLimit = 1000000;
// The most notches one "wheel" line turns.
constexpr long WheelNotchLimit = 100;

struct ShiftName
{
    const char *name;
    uint8_t bit;
};

// Hold names are matched without regard to case, so "CTRL" and "ctrl" give the same bit.
const ShiftName ShiftNames[] = {{"rshift", ShiftRight}, {"lshift", ShiftLeft}, {"ctrl", ShiftCtrl},
                                {"alt", ShiftAlt},      {"scrolllock", ShiftScrollLock}};

// Ends the program through FatalError with the script name, line number, reason and offending
// text; being noreturn, nothing after a call runs.
[[noreturn]] void BadLine(const std::string &script, int line, const std::string &text, const char *why)
{
    FatalError("input script \"%s\", line %d: %s: \"%s\"", script.c_str(), line, why, text.c_str());
}

// Accepts only a whole base-10 word within low to high inclusive, with a leading sign allowed.
// Overflow sets errno and fails, and *value is written only on success.
bool ParseNumber(const std::string &word, long low, long high, long *value)
{
    if (word.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    long number = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || number < low || number > high)
        return false;
    *value = number;
    return true;
}

std::vector<std::string> Words(const std::string &text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word)
        words.push_back(word);
    return words;
}
}  // namespace

std::vector<ScriptEvent> ParseInputScript(const std::string &text, const std::string &scriptName)
{
    std::vector<ScriptEvent> events;
    std::istringstream stream(text);
    std::string rawLine;
    int lineNumber = 0;
    while (std::getline(stream, rawLine))
    {
        // Every physical line is counted, blank and comment lines too, so errors name the line as
        // seen in an editor.
        ++lineNumber;
        std::string line = rawLine;
        // Drops the carriage return of CRLF files so that it joins neither a word nor typed text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Skips blank lines and lines whose first non-blank is #; a # later in a line is ordinary
        // text.
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        line = line.substr(first);
        // The command runs to the first blank or tab; a line without one has an empty argument.
        size_t space = line.find_first_of(" \t");
        std::string command = line.substr(0, space);
        // The argument: everything after one separating blank ("text" keeps the rest as it is).
        std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
        std::vector<std::string> words = Words(argument);

        // One event is filled per line. Its kind defaults to a key, and every event carries its
        // line number; "text" reuses it for each character.
        ScriptEvent event;
        event.kind = ScriptKey;
        event.line = lineNumber;
        if (command == "key")
        {
            if (words.size() != 1)
                BadLine(scriptName, lineNumber, line, "\"key\" takes one key name");
            event.key = KeyCodeFromName(words[0], &event.keyShift);
            if (event.key == 0)
                BadLine(scriptName, lineNumber, line, "unknown key name");
            events.push_back(event);
        }
        else if (command == "text")
        {
            if (argument.empty())
                BadLine(scriptName, lineNumber, line, "\"text\" needs the characters to type");
            // Each character becomes one key event, trailing blanks included: "text ab " types
            // three keys. A second blank after "text" is typed too.
            for (char character : argument)
            {
                event.key = KeyCodeFromCharacter(static_cast<unsigned char>(character), &event.keyShift);
                if (event.key == 0)
                    BadLine(scriptName, lineNumber, line, "a character that no key types");
                events.push_back(event);
            }
        }
        else if (command == "mouse")
        {
            long x = 0, y = 0, buttons = 0;
            // Buttons default to 0, and coordinates may be negative.
            if (words.size() < 2 || words.size() > 3 ||
                !ParseNumber(words[0], -ScriptNumberLimit, ScriptNumberLimit, &x) ||
                !ParseNumber(words[1], -ScriptNumberLimit, ScriptNumberLimit, &y) ||
                (words.size() == 3 && !ParseNumber(words[2], 0, 7, &buttons)))
                BadLine(scriptName, lineNumber, line, "\"mouse\" takes X Y and optional buttons 0 to 7");
            event.kind = ScriptMouse;
            event.x = static_cast<int>(x);
            event.y = static_cast<int>(y);
            event.buttons = static_cast<int>(buttons);
            events.push_back(event);
        }
        else if (command == "wheel")
        {
            // One notch unless a count follows; "wheel down 3" stores -3.
            long notches = 1;
            if (words.empty() || words.size() > 2 || (words[0] != "up" && words[0] != "down") ||
                (words.size() == 2 && !ParseNumber(words[1], 1, WheelNotchLimit, &notches)))
                BadLine(scriptName, lineNumber, line, "\"wheel\" takes up or down and an optional count 1 to 100");
            event.kind = ScriptWheel;
            event.count = static_cast<int>(words[0] == "up" ? notches : -notches);
            events.push_back(event);
        }
        else if (command == "hold")
        {
            event.kind = ScriptHold;
            // "on" and "off" are matched exactly, unlike the shift name.
            if (words.size() != 2 || (words[1] != "on" && words[1] != "off"))
                BadLine(scriptName, lineNumber, line, "\"hold\" takes a shift name and on or off");
            for (const ShiftName &shift : ShiftNames)
                if (strcasecmp(shift.name, words[0].c_str()) == 0)
                    event.holdBit = shift.bit;
            if (event.holdBit == 0)
                BadLine(scriptName, lineNumber, line, "unknown shift name (lshift, rshift, ctrl, alt, scrolllock)");
            event.holdOn = words[1] == "on";
            events.push_back(event);
        }
        else if (command == "wait")
        {
            long count = 0;
            if (words.size() != 1 || !ParseNumber(words[0], 0, ScriptNumberLimit, &count))
                BadLine(scriptName, lineNumber, line, "\"wait\" takes a number of polls");
            event.kind = ScriptWait;
            event.count = static_cast<int>(count);
            events.push_back(event);
        }
        else if (command == "clock")
        {
            long seconds = 0;
            if (words.size() != 1 || !ParseNumber(words[0], 0, ScriptNumberLimit, &seconds))
                BadLine(scriptName, lineNumber, line, "\"clock\" takes a number of seconds");
            event.kind = ScriptClock;
            event.count = static_cast<int>(seconds);
            events.push_back(event);
        }
        else if (command == "snap")
        {
            // The file name is one word, so it cannot contain blanks.
            if (words.size() != 1)
                BadLine(scriptName, lineNumber, line, "\"snap\" takes one file name");
            event.kind = ScriptSnap;
            event.fileName = words[0];
            events.push_back(event);
        }
        else
        {
            // Commands are case-sensitive, and anything else stops the program.
            BadLine(scriptName, lineNumber, line, "unknown event");
        }
    }
    return events;
}
