// An unfinished output that must not outlive the program when it is stopped (Ctrl-C, SIGTERM, SIGHUP): the signal
// removes every such file, then ends the program as the signal's default action does, so the shell or the caller
// that stopped it sees it stopped and not exited.
#pragma once

#include <string>

namespace hostcli {

class RemovedIfStopped
{
public:
    // path: UTF-8, the file to remove; it need not exist yet. The first one installs the signal handlers, except
    // for a signal the program was started to ignore (nohup, a shell's background job), which stays ignored.
    // Any thread; takes no lock. A path longer than the file system's limit, or beyond the few outputs a host writes
    // at once, is not watched.
    explicit RemovedIfStopped(const std::string& path);
    // Stops watching; the file is left where it is (the caller removes or keeps it).
    ~RemovedIfStopped();
    RemovedIfStopped(const RemovedIfStopped&) = delete;
    RemovedIfStopped& operator=(const RemovedIfStopped&) = delete;

private:
    int slot_ = -1;
};

}  // namespace hostcli
