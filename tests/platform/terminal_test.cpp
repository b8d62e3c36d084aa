// Keys of the text screen read from a terminal (a pseudo-terminal stands in for it).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/terminal.h"

namespace
{
// Standard input becomes the far end of a pseudo-terminal for one test; Type sends bytes
// as a user's terminal would.
class TerminalInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(grantpt(master_), 0);
        ASSERT_EQ(unlockpt(master_), 0);
        int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        savedStdin_ = dup(STDIN_FILENO);
        dup2(slave, STDIN_FILENO);
        close(slave);
        // Bytes typed before the read are waiting whole, not held back for a line.
        struct termios mode;
        tcgetattr(STDIN_FILENO, &mode);
        mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    }

    void TearDown() override
    {
        if (savedStdin_ >= 0)
        {
            dup2(savedStdin_, STDIN_FILENO);
            close(savedStdin_);
        }
        if (master_ >= 0)
            close(master_);
    }

    void Type(const std::string &bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

    int master_ = -1;
    int savedStdin_ = -1;
};
}  // namespace

TEST_F(TerminalInput, EachKeyIsReadWholeAndNothingIsLeftOver)
{
    struct Case
    {
        const char *typed;
        int key;
    };
    const Case cases[] = {
        {"q", 'q'},           {"\x1b", 27},        // Esc alone
        {"\x1b[A", 0},        {"\x1b[6~", 0},      // Up, PgDn
        {"\x1b[1;5C", 0},     {"\x1bOP", 0},       // Ctrl+Right, F1
        {"\x1b" "x", 0},      {" ", ' '},          // Alt+x
    };
    for (const Case &c : cases)
    {
        Type(c.typed);
        EXPECT_EQ(ReadTerminalKey(), c.key) << c.typed + 1;
        Type("z");  // the next key finds nothing of the previous one waiting
        EXPECT_EQ(ReadTerminalKey(), 'z') << c.typed + 1;
    }
    Type("\x1b[Bz");  // a sequence and the next key arriving together
    EXPECT_EQ(ReadTerminalKey(), 0);
    EXPECT_EQ(ReadTerminalKey(), 'z');
}
