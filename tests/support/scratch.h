// A fresh temporary folder that becomes the current folder for one test, removed after.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "startup/errors.h"

class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::string &Path() const { return path_; }
    // Writes a file in the folder (name relative to it).
    void Write(const std::string &name, const std::vector<uint8_t> &bytes) const;
    void Write(const std::string &name, const std::string &text) const;
    // Reads a whole file of the folder; empty when it does not exist.
    std::vector<uint8_t> Read(const std::string &name) const;
    bool Exists(const std::string &name) const;

private:
    std::string path_;
    std::string previous_;
};
