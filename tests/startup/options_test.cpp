// The two readers of the options table: the command line and the configuration file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/errors.h"
#include "startup/options.h"
#include "support/fatal.h"
#include "support/scratch.h"

namespace
{

// Arguments that ParseCommandLine may keep pointers into for the whole test.
struct Arguments
{
    // texts owns the strings and pointers points into them. texts is never changed after the
    // constructor, which keeps those pointers valid for ParseCommandLine.
    std::vector<std::string> texts;
    std::vector<char *> pointers;
    explicit Arguments(std::vector<std::string> given) : texts(std::move(given))
    {
        for (std::string &t : texts)
            pointers.push_back(t.data());
    }
    int count() const { return static_cast<int>(pointers.size()); }
    char **data() { return pointers.data(); }
};

std::vector<std::string> PatchList()
{
    std::vector<std::string> names;
    // PatchWads may be null when no patch archive was named; otherwise its entries end at a null
    // pointer.
    for (char **p = PatchWads; p != nullptr && *p != nullptr; p++)
        names.push_back(*p);
    return names;
}

// What a reader printed, or the message of the FatalError it ended in, after "!".
template <typename Reader>
std::string PrintedOrFatal(Reader read)
{
    std::string printed;
    std::string message = FatalMessageOf(read, &printed);
    // An empty message means the reader returned normally, so what it printed is the result. A
    // leading "!" marks a fatal message, keeping both outcomes in one comparable string.
    return message.empty() ? printed : "!" + message;
}

// Runs the command-line reader.
std::string ParseArguments(Arguments &args)
{
    return PrintedOrFatal([&] { ParseCommandLine(args.count(), args.data()); });
}

std::string ParseConfigText(const ScratchFolder &folder, const std::string &text)
{
    folder.Write("ZEM.INI", text);
    return PrintedOrFatal([] { ParseConfigFile("ZEM.INI"); });
}

class Options : public testing::Test
{
protected:
    // Options are globals, so resetting them before and after each test keeps values from passing
    // between tests.
    void SetUp() override { ResetOptions(); }
    void TearDown() override { ResetOptions(); }
};

} // namespace

TEST_F(Options, CommandLineBooleansSetWithMinusAndClearWithPlus)
{
    // "-" sets a boolean and "+" clears it, as "+i" hides the info bar. Each option prints its
    // line, and -reminder1 prints a line of just ".".
    Arguments args({"-d", "-QQ", "+i", "-sb", "-reminder1"});
    EXPECT_EQ(ParseArguments(args),
              "Debug mode ON.\nQuieter mode ON.\nInfo bar hidden.\nMouse buttons swapped.\n.\n");
    EXPECT_EQ(Debug, 1);
    EXPECT_EQ(Quieter, 1);
    EXPECT_EQ(Quiet, 0);  // only start-up makes "quieter" imply "quiet"
    EXPECT_EQ(InfoShown, 0);
    EXPECT_EQ(SwapButtons, 1);
}

TEST_F(Options, CommandLineValuesIgnoreTheSignAndWrapTo16Bits)
{
    // The option's sign does not matter for values, so "+zoom" works like "-zoom". Values are read
    // from their leading digits (12abc gives 12, x gives 0) and wrap to 16 bits: 70000 - 65536 =
    // 4464.
    Arguments args({"+zoom", "4", "-v", "-3", "-sf", "70000", "-floorheight", "12abc", "-ceilheight", "x",
                    "-w", "other.wad"});
    EXPECT_EQ(ParseArguments(args),
              "Initial zoom factor: 4.\nDefault video mode: -3.\nSplit factor: 4464.\n"
              "Default floor height: 12.\nDefault ceiling height: 0.\nMain WAD file: other.wad.\n");
    EXPECT_EQ(InitialZoom, 4);
    EXPECT_EQ(VideoMode, -3);
    EXPECT_EQ(SplitFactor, 4464);
    EXPECT_EQ(DefaultFloorHeight, 12);
    EXPECT_EQ(DefaultCeilingHeight, 0);
    EXPECT_STREQ(MainWad, "other.wad");
    // MainWad points at the argument's own text, so Arguments must outlive any use of it.
    EXPECT_EQ(MainWad, args.pointers[11]);  // the argument text itself, not a copy
}

// A video mode given on the command line or in the file, even the default one, is the
// user's choice: the window then keeps the mode's picture. Other options leave it open.
TEST_F(Options, AVideoModeGivenAnywhereIsMarkedAsChosen)
{
    ScratchFolder folder;
    struct Case
    {
        std::vector<std::string> args;
        const char *file;
        int16_t given;
    };
    // Only the video option, given in either place, marks the mode as chosen, even at value 0;
    // zoom and split factor leave it unset.
    const Case cases[] = {
        {{}, "", 0},
        {{"-z", "4", "-sf", "2"}, "zoom = 3\n", 0},
        {{"-v", "2"}, "", 1},
        {{"-video", "0"}, "", 1},
        {{}, "video = 2\n", 1},
    };
    for (const Case &c : cases)
    {
        ResetOptions();
        EXPECT_EQ(VideoModeGiven, 0);
        ParseConfigText(folder, c.file);
        Arguments args(c.args);
        ParseArguments(args);
        EXPECT_EQ(VideoModeGiven, c.given) << c.file;
    }
}

TEST_F(Options, FileTakesWordsUntilTheNextOptionAndPwadAppendsOne)
{
    // -file takes each following word until one starting with "-" or "+". So "-file b.wad c.wad"
    // stops at -d, and a -file followed directly by -e adds nothing. -pwad takes exactly one word,
    // even "-d.wad".
    Arguments args({"-pw", "a.wad", "-file", "b.wad", "c.wad", "-d", "-file", "-e", "-pwad", "-d.wad"});
    EXPECT_EQ(ParseArguments(args), "Patch WAD file: a.wad.\nPatch WAD file: b.wad.\nPatch WAD file: c.wad.\n"
                                    "Debug mode ON.\nExpert mode ON.\nPatch WAD file: -d.wad.\n");
    EXPECT_EQ(PatchList(), (std::vector<std::string>{"a.wad", "b.wad", "c.wad", "-d.wad"}));
    EXPECT_EQ(Debug, 1);
    EXPECT_EQ(Expert, 1);
}

TEST_F(Options, CommandLineErrorsAreFatal)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string result;
    };
    // A word without "-" or "+" is an error even after an option that takes no value. Option names
    // must match exactly, and an option that needs a value fails when the line ends.
    const Case cases[] = {
        {{"d"}, "!options must start with '-' or '+'"},
        {{"-d", "VARN.WAD"}, "!options must start with '-' or '+'"},
        {{"-nosuch"}, "!invalid argument: \"-nosuch\""},
        {{"-"}, "!invalid argument: \"-\""},  // an empty name is not a short form
        {{"-config"}, "!missing argument after \"-config\""},
        {{"-z"}, "!missing argument after \"-z\""},
        {{"-file"}, "!missing argument after \"-file\""},
        {{"+h"}, "!invalid argument: \"+h\""},
    };
    for (const Case &c : cases)
    {
        ResetOptions();
        Arguments args(c.args);
        EXPECT_EQ(ParseArguments(args), c.result) << c.args[0];
    }
}

TEST_F(Options, HelpPrintsUsageAfterTheOptionsBeforeIt)
{
    // Help ends parsing by throwing UsageShown. Options before it are applied and printed; -nosuch
    // after it is never read. The help name is matched whatever its letter case.
    for (const char *help : {"-?", "-h", "-H", "-help", "-HeLp"})
    {
        ResetOptions();
        Arguments args({"-d", help, "-nosuch"});
        testing::internal::CaptureStdout();
        EXPECT_THROW(ParseCommandLine(args.count(), args.data()), UsageShown) << help;
        std::string printed = testing::internal::GetCapturedStdout();
        // 22 is the length of "Debug mode ON.\n" (15) plus "Usage:\n" (7).
        EXPECT_EQ(printed.substr(0, 22), "Debug mode ON.\nUsage:\n") << help;
        EXPECT_NE(printed.find("Put a '+' instead of a '-' before boolean options to reverse their effect.\n"),
                  std::string::npos);
        EXPECT_EQ(Debug, 1);
    }
}

TEST_F(Options, AppendToListGrowsByOneAndStoresTheTextItself)
{
    char **list = nullptr;
    char a[] = "A", b[] = "B";
    // Starting from a null list, each call adds the given pointer itself and keeps a null entry
    // after the last one. The caller frees only the array.
    AppendToList(&list, a);
    AppendToList(&list, b);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
    EXPECT_EQ(list[2], nullptr);
    free(list);
}

TEST_F(Options, ConfigurationLinesApplyByLongName)
{
    ScratchFolder folder;
    // Blanks and tabs before the key and around "=" are skipped, and a CR before the line end is
    // dropped. "Yes", "ON" and "1" are true, "off" and "false" are false, and keys match in any
    // case. "file" splits its value at blanks and tabs, while "pwad" keeps "d e.wad" whole.
    std::string text = "# a comment = ignored\n"
                       "\n"
                       "debug = Yes\n"
                       "  expert=ON\r\n"
                       "\tquiet\t=\t1\n"
                       "infobar = off\n"
                       "zoom = 12\n"
                       "main = my.wad  \n"
                       "walltexture=\n"
                       "file = a.wad  b.wad\tc.wad\n"
                       "file =\n"
                       "pwad = d e.wad\n"
                       "config = other.ini\n"
                       "REMINDER1 = false\n"
                       "x";  // one character without a line end is too short to be a line
    EXPECT_EQ(ParseConfigText(folder, text),
              "Debug mode ON.\nExpert mode ON.\nQuiet mode ON.\nInfo bar hidden.\nInitial zoom factor: 12.\n"
              "Main WAD file: my.wad  .\nDefault wall texture: .\n"
              "Patch WAD file: a.wad.\nPatch WAD file: b.wad.\nPatch WAD file: c.wad.\n"
              "Patch WAD file: d e.wad.\nConfig file: other.ini.\n.\n");
    EXPECT_EQ(Debug, 1);
    EXPECT_EQ(Expert, 1);
    EXPECT_EQ(Quiet, 1);
    EXPECT_EQ(InfoShown, 0);
    EXPECT_EQ(InitialZoom, 12);
    EXPECT_STREQ(MainWad, "my.wad  ");  // trailing blanks belong to the value
    EXPECT_STREQ(DefaultWallTexture, "");
    EXPECT_EQ(PatchList(), (std::vector<std::string>{"a.wad", "b.wad", "c.wad", "d e.wad"}));
    EXPECT_STREQ(ConfigFile, "other.ini");
    EXPECT_EQ(Reminder, 0);
}

TEST_F(Options, MissingConfigurationFileIsOnlyAWarning)
{
    ScratchFolder folder;
    testing::internal::CaptureStdout();
    ParseConfigFile("NONE.INI");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Warning: Configuration file not found (NONE.INI)\n");
    // A missing file is reported and leaves every option at its default, such as zoom 8.
    EXPECT_EQ(InitialZoom, 8);
}

TEST_F(Options, ConfigurationFileIsFoundWhateverTheCaseOfItsName)
{
    ScratchFolder folder;
    // The file is written under a lower-case name and asked for in upper case.
    folder.Write("zem.ini", std::string("expert = 1\n"));
    testing::internal::CaptureStdout();
    ParseConfigFile("ZEM.INI");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Expert mode ON.\n");
}

TEST_F(Options, ConfigurationTextsAreFreshCopiesThatTheNextValueReplaces)
{
    ScratchFolder folder;
    ParseConfigText(folder, "main = first.wad\nbgi = x\n");
    EXPECT_STREQ(MainWad, "first.wad");  // not read over by the next line
    EXPECT_STREQ(BgiDriver, "x");
    // Each new value frees the copy it replaces (the sanitized end-to-end run of ZEM
    // reports any copy left behind); the command line stores its own argument.
    ParseConfigText(folder, "main = second.wad\nmain = third.wad\n");
    EXPECT_STREQ(MainWad, "third.wad");
    Arguments args({"-w", "CMD.WAD", "-bgi", "Y"});
    ParseArguments(args);
    // After command-line parsing, both options point at the argument texts rather than at copies
    // from the file.
    EXPECT_EQ(MainWad, args.pointers[1]);
    EXPECT_EQ(BgiDriver, args.pointers[3]);
}

TEST_F(Options, BadConfigurationFilesEndThroughFatalError)
{
    struct Case
    {
        const char *what;
        std::string text;
        std::string result;
    };
    const std::string blank = "!invalid line in ZEM.INI (ends prematurely)";
    // A line with nothing after the key "ends prematurely", while a blank after the key with no
    // "=" reports "no '='". The file accepts no single-letter names, and a blank after a boolean
    // makes it invalid, unlike text values.
    const Case cases[] = {
        {"blanks only", "   \n", blank},
        {"key without value", "debug\n", blank},
        {"key and blank", "debug \n", "!invalid line in ZEM.INI (no '=')"},
        {"no equals sign", "debug yes\n", "!invalid line in ZEM.INI (no '=')"},
        {"short name", "d = 1\n", "!Invalid option in ZEM.INI: \"d\""},
        {"unknown key", "colour = 1\n", "!Invalid option in ZEM.INI: \"colour\""},
        {"blank after boolean", "debug = Yes \n", "!invalid value for option debug: \"Yes \""},
        {"bad boolean", "Expert = maybe\n", "!invalid value for option Expert: \"maybe\""},
        {"comment not in first column", " # comment\n", "!invalid line in ZEM.INI (no '=')"},
        {"endless line", std::string(5000, 'x'), blank},
        {"line cut inside a key", "zoom = " + std::string(1015, '1') + "debug = 1", "!Invalid option in ZEM.INI: \"ebug\""},
        {"binary junk", std::string("\x7f\x45\x4c\x46\x02\x01\x01\0\0\0\x03\0=\xff\xfe", 15), blank},
        {"nul before the key ends", std::string("zoom\0 = 3\n", 10), blank},
        {"junk key", "\x01\x02\x03=\x04\n", "!Invalid option in ZEM.INI: \"\x01\x02\x03\""},
    };
    for (const Case &c : cases)
    {
        ScratchFolder folder;
        ResetOptions();
        EXPECT_EQ(ParseConfigText(folder, c.text), c.result) << c.what;
    }
}

TEST_F(Options, LongLinesAreReadIn1023CharacterPieces)
{
    ScratchFolder folder;
    // The first piece ends after 1023 characters, inside the value; the rest is a line of its own.
    std::string line = "main = " + std::string(1016, 'M') + "expert = 1\n";
    std::string printed = ParseConfigText(folder, line);
    // 7 + 1016 = 1023 characters fill the first piece exactly, so MainWad keeps all 1016 Ms and
    // "expert = 1" is read as a line of its own.
    EXPECT_EQ(strlen(MainWad), 1016u);
    EXPECT_EQ(Expert, 1);
    // 16 is the length of "Expert mode ON.\n", the last line printed.
    EXPECT_EQ(printed.substr(printed.size() - 16), "Expert mode ON.\n");
}

// The sample configuration file names every key of the table and, applied, changes
// nothing: each value it sets is the default.
TEST(SampleConfiguration, NamesEveryKeyWithItsDefault)
{
    std::string sample = std::string(ZEM_SOURCE_DIR) + "/ZEM.INI.SAMPLE";
    FILE *file = fopen(sample.c_str(), "r");
    ASSERT_NE(file, nullptr) << sample;
    std::string text;
    for (int c = fgetc(file); c != EOF; c = fgetc(file))
        text += static_cast<char>(c);
    fclose(file);
    for (OptionEntry *row = OptionTable; row->type != OptEnd; row++)
    {
        std::string key = row->longName;
        // Requiring a line end before the key means it must begin a line, set directly or shown
        // commented out with "#", rather than appear inside another key or a value.
        bool set = text.find("\n" + key + " = ") != std::string::npos;
        bool shown = text.find("\n#" + key + " = ") != std::string::npos;
        EXPECT_TRUE(set || shown) << key;
    }

    // Every option's value as a text, to compare before and after.
    auto values = [] {
        std::vector<std::string> all;
        for (OptionEntry *row = OptionTable; row->type != OptEnd; row++)
        {
            // Booleans and integers are read as int16_t and strings as text pointers. Any other
            // row is taken as the patch list and compared by its first name.
            if (row->type == OptBoolean || row->type == OptInteger)
                all.push_back(std::to_string(*static_cast<int16_t *>(row->variable)));
            else if (row->type == OptString)
                all.push_back(*static_cast<const char **>(row->variable));
            else
                all.push_back(PatchList().empty() ? "" : PatchList()[0]);
        }
        return all;
    };
    ResetOptions();
    std::vector<std::string> defaults = values();
    testing::internal::CaptureStdout();
    ParseConfigFile(sample.c_str());
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(values(), defaults) << printed;
    // Even a commented video line must leave VideoModeGiven at 0, or applying the sample would fix
    // the screen mode.
    EXPECT_EQ(VideoModeGiven, 0) << "the sample leaves the screen following the window";
    ResetOptions();
}
