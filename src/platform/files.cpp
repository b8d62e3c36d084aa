#include "platform/files.h"

#include <cerrno>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

std::string NativePath(const char *fileName)
{
    std::string path(fileName);
    for (char &c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Finds one folder entry matching `part` without regard to case; empty when none.
static std::string FindInFolder(const std::string &folder, const std::string &part)
{
    DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return "";
    std::string found;
    while (struct dirent *entry = readdir(dir))
    {
        if (strcasecmp(entry->d_name, part.c_str()) == 0)
        {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string FindExistingFile(const char *fileName)
{
    std::string path = NativePath(fileName);
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) == 0)
        return path;

    // Walk the path one part at a time, keeping exact parts and matching the others.
    std::string result;
    size_t pos = 0;
    if (path[0] == '/')
    {
        result = "/";
        pos = 1;
    }
    while (pos <= path.size())
    {
        size_t slash = path.find('/', pos);
        std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        std::string candidate = result + part;
        if (!part.empty() && part != "." && part != ".." && stat(candidate.c_str(), &info) != 0)
        {
            std::string match = FindInFolder(result, part);
            if (match.empty())
                return slash == std::string::npos ? candidate : path;
            candidate = result + match;
        }
        if (slash == std::string::npos)
            return candidate;
        result = candidate + "/";
        pos = slash + 1;
    }
    return path;
}

FILE *OpenExistingFile(const char *fileName, const char *mode)
{
    FILE *file = fopen(FindExistingFile(fileName).c_str(), mode);
    // A folder opens like a file but reads nothing: it is no file of ours.
    struct stat info;
    if (file != nullptr && fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode))
    {
        fclose(file);
        errno = EISDIR;  // the reason a caller reports
        return nullptr;
    }
    return file;
}

FILE *CreateFile(const char *fileName, const char *mode)
{
    return fopen(FindExistingFile(fileName).c_str(), mode);
}

long long FileSizeOf(FILE *file)
{
    struct stat info;
    if (fstat(fileno(file), &info) != 0)
        return -1;
    return static_cast<long long>(info.st_size);
}
