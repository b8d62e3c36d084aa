/*
 * Replaces fwrite, fclose and rename at link time so that tests can make one chosen file fail, and
 * passes every other call to the C library. WriteFault and RenameFault set the armed state in two
 * file-level globals on construction and clear it on destruction, so only one write fault and one
 * rename fault can be armed at a time. A write fault limits how many bytes reach the file and can
 * make its next close fail. A rename fault makes renaming its file fail at once. Files are told
 * apart by their last path part.
 */
#include "support/write_faults.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

// With --wrap the __real_ names reach the C library's own functions, so the wrappers call these
// rather than themselves.
extern "C" size_t __real_fwrite(const void *data, size_t size, size_t count, FILE *stream);
extern "C" int __real_fclose(FILE *stream);
extern "C" int __real_rename(const char *from, const char *to);

namespace
{

struct ArmedFault
{
    std::string name;  // empty: nothing armed
    // A negative count lets every write through; otherwise it counts down as bytes are accepted.
    long bytesLeft = -1;
    bool failClose = false;
};

ArmedFault Fault;

struct ArmedRenameFault
{
    std::string name;  // empty: nothing armed
    int error = 0;
};

ArmedRenameFault RenameFaultArmed;

// Whether the stream writes the file the fault is armed for, found from its descriptor.
bool WritesArmedFile(FILE *stream)
{
    if (Fault.name.empty())
        return false;
    int fd = fileno(stream);
    if (fd < 0)
        return false;
    char path[4096];
    // The /proc/self/fd link gives the open file's path; readlink writes no terminator, so the
    // returned length bounds the string.
    ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    if (length <= 0)
        return false;
    std::string file(path, static_cast<size_t>(length));
    // Matches the whole path or its last part after a slash: "LEVEL.WAD" matches
    // "/tmp/x/LEVEL.WAD" but not "/tmp/MYLEVEL.WAD".
    return file == Fault.name || file.ends_with("/" + Fault.name);
}

}  // namespace

WriteFault::WriteFault(const std::string &name, long acceptedBytes, bool failClose)
{
    Fault = {name, acceptedBytes, failClose};
}

WriteFault::~WriteFault()
{
    Fault = {};
}

extern "C" size_t __wrap_fwrite(const void *data, size_t size, size_t count, FILE *stream)
{
    // A zero size passes through before the division below could divide by it.
    if (Fault.bytesLeft < 0 || size == 0 || !WritesArmedFile(stream))
        return __real_fwrite(data, size, count, stream);
    size_t wanted = size * count;
    // Example: size 4, count 3, 10 bytes left gives wanted 12, taken 10, 10 written, 0 left, and a
    // return of 10 / 4 = 2 with ENOSPC; later writes take nothing and return 0.
    size_t taken = std::min(wanted, static_cast<size_t>(Fault.bytesLeft));
    // The bytes are written one by one so that part of an element can still land before the cut.
    size_t written = taken > 0 ? __real_fwrite(data, 1, taken, stream) : 0;
    Fault.bytesLeft -= static_cast<long>(written);
    if (written == wanted)
        return count;
    errno = ENOSPC;
    return written / size;
}

extern "C" int __wrap_fclose(FILE *stream)
{
    // Checked before the real close, since the descriptor no longer names the file after it.
    bool fail = Fault.failClose && WritesArmedFile(stream);
    int result = __real_fclose(stream);
    if (!fail)
        return result;
    // Only the next close fails; later closes of the same file report their real result.
    Fault.failClose = false;
    errno = ENOSPC;
    return EOF;
}

RenameFault::RenameFault(const std::string &name, int error)
{
    RenameFaultArmed = {name, error};
}

RenameFault::~RenameFault()
{
    RenameFaultArmed = {};
}

extern "C" int __wrap_rename(const char *from, const char *to)
{
    const std::string &name = RenameFaultArmed.name;
    std::string source = from;
    // The source path string is compared directly, with the same last-part rule as for writes.
    if (name.empty() || !(source == name || source.ends_with("/" + name)))
        return __real_rename(from, to);
    // The real rename is never called, so the file keeps its name.
    errno = RenameFaultArmed.error;
    return -1;
}
