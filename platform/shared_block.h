#pragma once
// The hook library's named shared block "OstraneDLL": five 32-bit little-endian words that every
// process of the user with the library loaded on that display can reach, a POSIX shared memory
// object of exactly 20 bytes.
// The exports open and map it for each use and close it again at once; the hooks' thread, which
// reads it for every input event, keeps it mapped (HeldSharedBlock). The handle taken at library
// initialisation keeps the block alive.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zelmar::platform {

inline constexpr char kSharedBlockStem[] = "/OstraneDLL";
inline constexpr std::size_t kSharedBlockSize = 20;

// The block's name for a user and an X display name: the stem, the user id and the display
// without its screen number ("/OstraneDLL.1000.:0"; no display: "/OstraneDLL.1000"), so that
// every user and every display of one machine has a block, and a hook target, of its own.
std::string sharedBlockNameFor(unsigned uid, const char* display);
// The name for this process: its effective user and $DISPLAY.
std::string sharedBlockName();

// Byte offsets of the fields (HookSharedData).
enum class SharedField : std::size_t {
    KeyHook = 0,
    MouseHook = 4,
    TargetWnd = 8,
    MouseMsg = 12,
    KeyMsg = 16,
};

// Results of openSharedBlock.
inline constexpr int kBlockOpened = 0;
inline constexpr int kBlockCannotOpen = -1;
inline constexpr int kBlockCannotMap = -2;

// Creates the block (zero-filled, mode 0600) or opens the existing one and holds it for this
// process: the handle to keep until releaseSharedBlock, or -1 when it cannot be had.
int createSharedBlock();
// Lets go of a handle from createSharedBlock. The last holder on the machine removes the name, so
// the next holder starts from a zero-filled block, as with a block that lives while it is held.
void releaseSharedBlock(int handle);

// Opens the block by name and maps all of it: kBlockOpened with both outputs valid,
// kBlockCannotOpen when there is no block of that name (or no access), kBlockCannotMap when it
// cannot be mapped (the handle is then closed again and view is null).
int openSharedBlock(int& handle, void*& view);
// Unmaps view when not null, then closes handle when not -1.
void closeSharedBlock(int handle, void* view);

// Field access on a mapped view; each word is read and written whole.
std::uint32_t readField(const void* view, SharedField field);
void writeField(void* view, SharedField field, std::uint32_t value);

// One opened and mapped block for the length of a scope.
class SharedBlockView {
public:
    SharedBlockView() { result_ = openSharedBlock(handle_, view_); }
    ~SharedBlockView() { closeSharedBlock(handle_, view_); }
    SharedBlockView(const SharedBlockView&) = delete;
    SharedBlockView& operator=(const SharedBlockView&) = delete;

    bool isOpen() const { return view_ != nullptr; }
    int result() const { return result_; }
    std::uint32_t read(SharedField f) const { return readField(view_, f); }
    void write(SharedField f, std::uint32_t v) { writeField(view_, f, v); }

private:
    int handle_ = -1;
    void* view_ = nullptr;
    int result_ = kBlockCannotOpen;
};

// The block kept mapped by a reader of many events, opened and mapped on first use and again only
// when it was made anew. Before each read one fstat tells whether the mapped block is still whole
// (a block shrunk below its five words would fault when read) and still the one under its name
// (once its name is removed, a new block may stand under it).
class HeldSharedBlock {
public:
    HeldSharedBlock() = default;
    ~HeldSharedBlock() { closeSharedBlock(handle_, view_); }
    HeldSharedBlock(const HeldSharedBlock&) = delete;
    HeldSharedBlock& operator=(const HeldSharedBlock&) = delete;

    // The mapped block when it can be read now, else nullptr.
    const void* view();
    // Times the block was opened and mapped (for tests).
    int opens() const { return opens_; }

private:
    int handle_ = -1;
    void* view_ = nullptr;
    int opens_ = 0;
};

} // namespace zelmar::platform
