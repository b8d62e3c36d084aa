// Writes and closes that fail on purpose, as on a disk that fills up, and renames that
// fail, as in a folder the user cannot write. The test program is linked with fwrite,
// fclose and rename wrapped (-Wl,--wrap), and the wrappers pass every call through to the
// C library unless a fault is armed for the file concerned.
#pragma once

#include <string>

// One way a written file fails, for the tables of the writers' tests: the file written,
// the fault armed for it (as WriteFault takes them) and the message of the FatalError that
// the writer must end in.
struct WriteFailure
{
    const char *what;
    const char *file;
    long acceptedBytes;
    bool failClose;
    const char *message;
};

class WriteFault
{
public:
    // Arms a fault for the file whose last path part is `name`: its writes are taken up to
    // `acceptedBytes` in all and the write that passes them is cut short (a negative count
    // takes every write), and with `failClose` its next close reports a failure after
    // closing the file, as a close that flushes onto a full disk does.
    WriteFault(const std::string &name, long acceptedBytes, bool failClose);
    ~WriteFault();
    WriteFault(const WriteFault &) = delete;
    WriteFault &operator=(const WriteFault &) = delete;
};

class RenameFault
{
public:
    // Arms a fault for renaming the file whose last path part is `name`: every rename of
    // it fails with `error` (EACCES as in a folder without write permission, EPERM as for
    // a file marked immutable) and changes nothing. An empty name arms nothing.
    RenameFault(const std::string &name, int error);
    ~RenameFault();
    RenameFault(const RenameFault &) = delete;
    RenameFault &operator=(const RenameFault &) = delete;
};
