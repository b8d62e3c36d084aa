// The environment of a real window on SDL's dummy video driver, for one test: no display is
// needed, and no message bus is used (its client library keeps memory to the end of the
// process). Every variable it touches is put back as it was when it ends.
#pragma once

#include <string>
#include <vector>

class DummyWindowEnvironment
{
public:
    DummyWindowEnvironment();
    ~DummyWindowEnvironment();
    DummyWindowEnvironment(const DummyWindowEnvironment &) = delete;
    DummyWindowEnvironment &operator=(const DummyWindowEnvironment &) = delete;

private:
    struct Saved
    {
        const char *name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved_;
};
