// What the tests that place plug-in files in folder layouts of their own share: the environment variables through
// which the placed files log what they see, and the reading of those logs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace layouttest {

// Seen by every module of the process (the placed plug-in and effect files read it with getenv).
inline void setEnvironment(const char* name, const std::string& value)
{
#if defined(_WIN32)
    _putenv_s(name, value.c_str());
#else
    setenv(name, value.c_str(), 1);
#endif
}

// The lines of a log; none when it does not exist.
inline std::vector<std::string> readLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace layouttest
