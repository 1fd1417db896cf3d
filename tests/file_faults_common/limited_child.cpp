/*
 * Runs work under a lowered file-size limit, without root's rights, or both, in a forked child
 * whose exit code carries the result back. FileSizeLimit applies the limit to the current process
 * instead and restores it when destroyed. Both ignore SIGXFSZ, so that a write past the limit
 * returns an error.
 */
#include "tests/file_faults_common/limited_child.h"

#include <csignal>
#include <cstdlib>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelmar::file_faults {
namespace {

bool limitFileSize(qint64 bytes) {
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

bool giveUpRoot() {
    if (::geteuid() != 0)
        return true;
    // Groups go first: after setuid the process no longer has the right to change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kUnprivilegedGroup) == 0 &&
           ::setuid(kUnprivilegedUser) == 0 && ::geteuid() == kUnprivilegedUser;
}

} // namespace

int runInChild(const std::function<int()>& work, const ChildRights& rights) {
    const pid_t child = ::fork();
    if (child < 0)
        return kChildNotEnded;
    if (child == 0) {
        if (rights.fileSizeLimit >= 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            if (!limitFileSize(rights.fileSizeLimit))
                std::_Exit(kChildKeptRights);
        }
        if (rights.asUser && !giveUpRoot())
            std::_Exit(kChildKeptRights);
        // _Exit skips the exit handlers and static destructors copied from the parent. Only the
        // low 8 bits arrive, so a result of 256 would read as 0.
        std::_Exit(work());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return kChildNotEnded;
    return WEXITSTATUS(status);
}

FileSizeLimit::FileSizeLimit(qint64 bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &old_) != 0)
        return;
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit stays, so the destructor may raise the soft one again.
    const rlimit limit{static_cast<rlim_t>(bytes), old_.rlim_max};
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    if (ok_)
        ::setrlimit(RLIMIT_FSIZE, &old_);
    if (oldSignal_ != SIG_ERR)
        std::signal(SIGXFSZ, oldSignal_);
}

} // namespace zelmar::file_faults
