// An output that replaces its target only when it is whole. The output is written to a new file beside the target
// (same folder, so the final rename stays on one file system) and renamed over the target when finished; a write
// that fails part way (a full disk, a file-size limit) leaves the old file as it was and no half-written one, and
// so does a program stopped by a signal. A target that is a device, a FIFO or a socket is no file to replace: the
// output goes straight into it.
#pragma once

#include <optional>
#include <string>

#include "hosts/common/RemovedIfStopped.h"

namespace hostcli {

class ReplacingFile
{
public:
    // target: the output's UTF-8 path. A link is followed: the file it names is the one replaced.
    explicit ReplacingFile(const std::string& target);
    // Removes the new file unless it was committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Where to write (UTF-8): a name of its own beside the target, or the target itself when it is written straight.
    const std::string& path() const { return path_; }
    // True when the target is a device, a FIFO or a socket, written straight into.
    bool straightIn() const { return straightIn_; }
    // What a write that failed part way leaves, for the line that says so.
    std::string leftAfterFailure() const;
    // Renames the finished file over the target (nothing to do when written straight). False with error, the new
    // file removed.
    bool commit(std::string& error);

private:
    std::string shown_;   // the target as the user gave it
    std::string target_;  // the file replaced
    std::string path_;
    bool straightIn_ = false;
    bool committed_ = false;
    std::optional<RemovedIfStopped> removedIfStopped_;
};

}  // namespace hostcli
