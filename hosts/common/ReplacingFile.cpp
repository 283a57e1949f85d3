/*
 * A ReplacingFile gets a temporary path beside its target, watched by RemovedIfStopped, and commit
 * renames that file over the target; the destructor removes it unless commit succeeded. An
 * existing target that is neither a regular file nor a folder is written straight, with no
 * temporary file, rename or removal.
 */
#include "hosts/common/ReplacingFile.h"

#include "hosts/common/HostFiles.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace hostcli {
namespace {

long processNumber()
{
#ifdef _WIN32
    return static_cast<long>(GetCurrentProcessId());
#else
    return static_cast<long>(getpid());
#endif
}

// A name no other run and no other output of this run picks: the process, a count and the clock.
std::string uniqueSuffix()
{
    // The count keeps two outputs of one run apart even when the clock reads the same; the modulus
    // only shortens the number.
    static std::atomic<unsigned> count{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(processNumber()) + "-" + std::to_string(count++) + "-" +
           std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ULL);
}

bool renameOver(const std::filesystem::path& from, const std::filesystem::path& to, std::string& reason)
{
#ifdef _WIN32
    // std::filesystem::rename does not promise to replace an existing file on Windows.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // GetLastError is read right after the failing call, before anything else can change it.
    reason = std::system_category().message(static_cast<int>(GetLastError()));
    return false;
#else
    std::error_code code;
    std::filesystem::rename(from, to, code);
    if (!code)
        return true;
    reason = code.message();
    return false;
#endif
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) : shown_(target)
{
    std::filesystem::path file = pathOf(target);
    std::error_code code;
    // Only a link at the target itself is resolved; when canonical fails, the link's own path is
    // kept.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, code))) {
        const std::filesystem::path resolved = std::filesystem::canonical(file, code);
        if (!code)
            file = resolved;
    }
    target_ = file.u8string();
    // A device or a FIFO renamed over would be gone for every other program (and its reader would wait in vain).
    const std::filesystem::file_status status = std::filesystem::status(file, code);
    // A target that does not exist, or whose status cannot be read, takes the renaming path.
    if (!code && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status)) {
        straightIn_ = true;
        path_ = target_;
        return;
    }
    std::filesystem::path beside = file;
    // Example: "out.wav" gives ".out.wav.1234-0-5678.part" in the same folder; the leading dot
    // hides it from plain listings on Unix-like systems.
    beside.replace_filename(std::filesystem::u8path("." + file.filename().u8string() + "." + uniqueSuffix() + ".part"));
    path_ = beside.u8string();
    // Watched from the moment its name is chosen, so a stop signal before commit removes the part
    // file.
    removedIfStopped_.emplace(path_);
}

ReplacingFile::~ReplacingFile()
{
    if (committed_ || straightIn_)
        return;
    std::error_code code;
    // Also runs after a failed commit, which is how the new file is removed then.
    std::filesystem::remove(pathOf(path_), code);
}

std::string ReplacingFile::leftAfterFailure() const
{
    return straightIn_ ? "what was written went into it" : "it is left as it was";
}

bool ReplacingFile::commit(std::string& error)
{
    if (straightIn_) {
        committed_ = true;
        return true;
    }
    std::string reason;
    if (!renameOver(pathOf(path_), pathOf(target_), reason)) {
        error = "cannot put the finished output in place of '" + shown_ + "': " + reason;
        return false;
    }
    committed_ = true;
    // After the rename the part name no longer exists, so it is no longer watched.
    removedIfStopped_.reset();
    return true;
}

}  // namespace hostcli
