/*
 * Makes a unique folder under /tmp and switches into it. On destruction it returns to the previous
 * folder and deletes the whole tree. The file helpers join names onto the folder's full path, so
 * they work whatever the current folder is.
 */
#include "support/scratch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

ScratchFolder::ScratchFolder()
{
    char templ[] = "/tmp/zemtest.XXXXXX";
    char *made = mkdtemp(templ);
    if (made == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    path_ = made;
    char here[4096];
    // Falls back to / when the current folder cannot be read, so the destructor always has
    // somewhere to return to.
    previous_ = getcwd(here, sizeof here) != nullptr ? here : "/";
    if (chdir(path_.c_str()) != 0)
        throw std::runtime_error("cannot enter the scratch folder");
}

ScratchFolder::~ScratchFolder()
{
    // Leaves the folder before removing it. Failures are printed or ignored rather than thrown
    // from the destructor.
    if (chdir(previous_.c_str()) != 0)
        perror("chdir");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::Write(const std::string &name, const std::vector<uint8_t> &bytes) const
{
    std::ofstream out(path_ + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ScratchFolder::Write(const std::string &name, const std::string &text) const
{
    std::ofstream out(path_ + "/" + name, std::ios::binary);
    out << text;
}

std::vector<uint8_t> ScratchFolder::Read(const std::string &name) const
{
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScratchFolder::Exists(const std::string &name) const
{
    return std::filesystem::exists(path_ + "/" + name);
}
