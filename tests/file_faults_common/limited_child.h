#pragma once
// Writes that fail for any user, without a disk of their own: a process's file-size limit stops a
// write part way (as a quota would: the system call fails with "file too large"), and a child
// that gives up root's rights meets a file it may not write as a user does. Both hold for a whole
// process, so the work runs in a child (or, in a window test, the limit is held for a moment).
#include <QtGlobal>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/types.h>

namespace zelmar::file_faults {

// The user the child becomes when the tests run as root ("nobody").
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

struct ChildRights {
    qint64 fileSizeLimit = -1; // bytes a file may reach; -1: no limit
    bool asUser = false;       // without root's rights (root becomes kUnprivilegedUser)
};

// Exit codes of runInChild beside work's own.
inline constexpr int kChildNotEnded = -1;    // killed by a signal, or the fork failed
inline constexpr int kChildKeptRights = 125; // root's rights could not be given up

// Runs work in a forked child with those rights and returns its exit code (work's result).
int runInChild(const std::function<int()>& work, const ChildRights& rights);

// Holds this process's file-size limit at bytes while it lives, with the signal that would end
// the process at the limit ignored: the write fails instead. Any user may lower the limit and
// raise it again up to the hard one.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = SIG_ERR;
    bool ok_ = false;
};

} // namespace zelmar::file_faults
