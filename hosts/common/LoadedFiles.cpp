/*
 * Tells whether an output path names a file this process has loaded. It lists the loaded files the
 * platform reports and compares each one with the output through std::filesystem::equivalent. On
 * Windows the list comes from the process's module handles; elsewhere it comes from the paths in
 * /proc/self/maps.
 */
#include "hosts/common/LoadedFiles.h"

#include "hosts/common/HostFiles.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <fstream>
#include <sstream>
#endif

namespace hostcli {
namespace {

#ifdef _WIN32
std::vector<std::filesystem::path> loadedFiles()
{
    std::vector<HMODULE> modules(256);
    DWORD needed = 0;
    for (;;) {
        const auto bytes = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
        if (!EnumProcessModules(GetCurrentProcess(), modules.data(), bytes, &needed))
            return {};
        // needed reports the bytes the whole module list takes; when the buffer was too small it
        // grows with 16 spare slots for modules loaded meanwhile, and the enumeration is tried
        // again.
        if (needed <= bytes)
            break;
        modules.resize(needed / sizeof(HMODULE) + 16);
    }
    modules.resize(needed / sizeof(HMODULE));
    std::vector<std::filesystem::path> files;
    for (HMODULE module : modules) {
        wchar_t name[32768];
        // A name that fills the whole buffer may have been cut, so only shorter lengths are kept.
        const DWORD length = GetModuleFileNameW(module, name, static_cast<DWORD>(sizeof name / sizeof name[0]));
        if (length > 0 && length < sizeof name / sizeof name[0])
            files.emplace_back(std::wstring(name, length));
    }
    return files;
}
#else
// Every file mapped into the process: /proc/self/maps names them in its sixth column.
std::vector<std::filesystem::path> loadedFiles()
{
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> names;
    std::string line;
    while (std::getline(maps, line)) {
        // The path starts at the first slash; anonymous and bracketed mappings have none and are
        // skipped.
        const size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        std::string name = line.substr(slash);
        const std::string deleted = " (deleted)";
        if (name.size() > deleted.size() && name.compare(name.size() - deleted.size(), deleted.size(), deleted) == 0)
            continue;
        // The set drops duplicates, since one file is often mapped in several regions.
        names.insert(name);
    }
    return {names.begin(), names.end()};
}
#endif

}  // namespace

bool outputIsLoaded(const std::string& output, std::string& error)
{
    const std::filesystem::path target = pathOf(output);
    std::error_code code;
    // A file that does not exist cannot be loaded, so the list is not read.
    if (!std::filesystem::exists(target, code))
        return false;
    for (const std::filesystem::path& file : loadedFiles()) {
        if (std::filesystem::equivalent(target, file, code)) {
            const std::string loaded = file.u8string();
            error = "the output '" + output + "' is a file this run loads" +
                    (loaded == output ? std::string() : " ('" + loaded + "')") + ": give another output file";
            return true;
        }
    }
    return false;
}

}  // namespace hostcli
