// The configuration file and the command line from outside: the input up to its first NUL
// byte is "ZEM.INI", the rest its arguments, separated by NUL bytes. Both are applied in
// ZEM's start-up order; a bad option ends through FatalError and the usage text through
// UsageShown, both clean. Afterwards every text option holds a text and every list ends.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "startup/options.h"

namespace
{

void CheckOptions()
{
    for (const OptionEntry *row = OptionTable; row->type != OptEnd; row++)
    {
        if (row->type == OptString && *static_cast<const char **>(row->variable) == nullptr)
            Finding(std::string("option ") + row->longName + " holds no text");
        if (row->type == OptAppend || row->type == OptList)
        {
            char **list = *static_cast<char ***>(row->variable);
            for (size_t n = 0; list != nullptr && list[n] != nullptr; n++)
                if (strlen(list[n]) > 4096)
                    Finding(std::string("option ") + row->longName + " holds an endless text");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    size_t configEnd = 0;
    while (configEnd < size && text[configEnd] != '\0')
        configEnd++;
    WriteInputFile(ScratchFile("ZEM.INI"), data, configEnd);

    // The arguments live until the options are reset: the command line's texts are stored,
    // not copied.
    std::vector<std::string> arguments;
    for (size_t at = configEnd + 1; at <= size && configEnd < size;)
    {
        size_t end = at;
        while (end < size && text[end] != '\0')
            end++;
        arguments.emplace_back(text + at, end - at);
        at = end + 1;
    }
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    ResetOptions();
    try
    {
        ParseConfigFile(ScratchFile("ZEM.INI"));
        ParseCommandLine(static_cast<int>(arguments.size()), argv.data());
        CheckOptions();
    }
    catch (const FatalExit &exit)
    {
        CheckRefusal(exit);
    }
    catch (const UsageShown &)
    {
    }
    ResetOptions();
    return 0;
}
