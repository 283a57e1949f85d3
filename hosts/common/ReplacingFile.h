// An output that replaces its target only when it is whole. The output is written to a new file beside the target
// (same folder, so the final rename stays on one file system) and renamed over the target when finished; a write
// that fails part way (a full disk, a file-size limit) leaves the old file as it was and no half-written one.
#pragma once

#include <string>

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

    // Where to write (UTF-8): a name of its own beside the target.
    const std::string& path() const { return path_; }
    // Renames the finished file over the target. False with error, the new file removed.
    bool commit(std::string& error);

private:
    std::string shown_;   // the target as the user gave it
    std::string target_;  // the file replaced
    std::string path_;
    bool committed_ = false;
};

}  // namespace hostcli
