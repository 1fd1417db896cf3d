#include "platform/shared_block.h"

#include <bit>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelmar::platform {

std::string sharedBlockNameFor(unsigned uid, const char* display) {
    std::string name = std::string(kSharedBlockStem) + '.' + std::to_string(uid);
    if (!display || !*display)
        return name;
    // "host:number.screen": the screen is one server's part, and "unix" is the local host.
    std::string d = display;
    const std::size_t colon = d.rfind(':');
    if (colon != std::string::npos) {
        const std::size_t dot = d.find('.', colon);
        if (dot != std::string::npos)
            d.erase(dot);
        if (d.compare(0, colon, "unix") == 0)
            d.erase(0, colon);
    }
    // A name holds no further slash and stays well inside the system's limit.
    for (char& c : d)
        if (c == '/')
            c = '_';
    constexpr std::size_t kMaxDisplayPart = 128;
    return name + '.' + d.substr(0, kMaxDisplayPart);
}

std::string sharedBlockName() {
    return sharedBlockNameFor(static_cast<unsigned>(geteuid()), std::getenv("DISPLAY"));
}

namespace {

// True when the block name still leads to the object behind fd (a last holder may have removed
// the name between someone's open and lock).
bool stillNamed(int fd) {
    const int other = shm_open(sharedBlockName().c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (other < 0)
        return false;
    struct stat a {};
    struct stat b {};
    const bool same =
        fstat(fd, &a) == 0 && fstat(other, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    close(other);
    return same;
}

std::uint32_t toLittleEndian(std::uint32_t v) {
    if constexpr (std::endian::native == std::endian::big)
        return __builtin_bswap32(v);
    return v;
}

} // namespace

int createSharedBlock() {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = shm_open(sharedBlockName().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return -1;
        // A shared lock marks "held by a process"; it waits while a last holder removes the name.
        if (flock(fd, LOCK_SH) != 0) {
            close(fd);
            return -1;
        }
        if (!stillNamed(fd)) {
            close(fd);
            continue;
        }
        struct stat st {};
        // Growing a new object to its size zero-fills it; an existing one of that size is kept.
        if (fstat(fd, &st) != 0 || (st.st_size < static_cast<off_t>(kSharedBlockSize) &&
                                    ftruncate(fd, static_cast<off_t>(kSharedBlockSize)) != 0)) {
            close(fd);
            return -1;
        }
        return fd;
    }
    return -1;
}

void releaseSharedBlock(int handle) {
    if (handle < 0)
        return;
    // Nobody else holds the block when the exclusive lock is free at once.
    if (flock(handle, LOCK_EX | LOCK_NB) == 0 && stillNamed(handle))
        shm_unlink(sharedBlockName().c_str());
    close(handle);
}

int openSharedBlock(int& handle, void*& view) {
    handle = -1;
    view = nullptr;
    const int fd = shm_open(sharedBlockName().c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0)
        return kBlockCannotOpen;
    // A block shorter than its five words (still being created) would fault when read.
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(kSharedBlockSize)) {
        close(fd);
        return kBlockCannotMap;
    }
    void* p = mmap(nullptr, kSharedBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        close(fd);
        return kBlockCannotMap;
    }
    handle = fd;
    view = p;
    return kBlockOpened;
}

void closeSharedBlock(int handle, void* view) {
    if (view)
        munmap(view, kSharedBlockSize);
    if (handle >= 0)
        close(handle);
}

const void* HeldSharedBlock::view() {
    if (handle_ >= 0) {
        struct stat st {};
        const bool known = fstat(handle_, &st) == 0;
        if (known && st.st_nlink > 0)
            return st.st_size >= static_cast<off_t>(kSharedBlockSize) ? view_ : nullptr;
        closeSharedBlock(handle_, view_);
        handle_ = -1;
        view_ = nullptr;
    }
    if (openSharedBlock(handle_, view_) != kBlockOpened)
        return nullptr;
    ++opens_;
    return view_;
}

std::uint32_t readField(const void* view, SharedField field) {
    const auto* word = reinterpret_cast<const std::uint32_t*>(
        static_cast<const unsigned char*>(view) + static_cast<std::size_t>(field));
    return toLittleEndian(__atomic_load_n(word, __ATOMIC_RELAXED));
}

void writeField(void* view, SharedField field, std::uint32_t value) {
    auto* word = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(view) +
                                                  static_cast<std::size_t>(field));
    __atomic_store_n(word, toLittleEndian(value), __ATOMIC_RELAXED);
}

} // namespace zelmar::platform
