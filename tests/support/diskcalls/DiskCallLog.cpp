/*
 * Defines C-linkage disk calls that resolve ahead of the C library's and forward to the next
 * definition through dlsym(RTLD_NEXT). Each asks RecordDiskCall, which appends to the live log and
 * asks its failure rule for an errno: 0 forwards the call, any other value sets errno and returns
 * -1. One log is live at a time: construction points the global at it, and destruction clears it.
 */
#include "DiskCallLog.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int RecordDiskCall(DiskCall call);

namespace {

DiskCallLog* g_log = nullptr;  // the test's thread only

// If the /proc link cannot be read, the error overload gives an empty path, and the call is
// recorded with it.
std::filesystem::path PathOf(int fd) {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
}

template <typename Function>
Function* Next(const char* name) {
    // RTLD_NEXT finds the definition after this one in lookup order, so forwarding does not call
    // back into these wrappers.
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

// Records the call on an open file while a log lives; the errno it is to
// fail with, or 0.
int RecordOnFile(DiskCall::Kind kind, int fd) {
    if (g_log == nullptr) return 0;
    return RecordDiskCall({kind, PathOf(fd), {}});
}

// Passes the call on, or fails it with `error`.
template <typename Result, typename Call>
Result PassOrFail(int error, Call call) {
    if (error == 0) return call();
    errno = error;
    return -1;
}

}  // namespace

int RecordDiskCall(DiskCall call) {
    if (g_log == nullptr) return 0;
    g_log->calls_.push_back(call);
    return g_log->failure_ ? g_log->failure_(call) : 0;
}

DiskCallLog::DiskCallLog() { g_log = this; }
DiskCallLog::~DiskCallLog() { g_log = nullptr; }

int DiskCallLog::IndexOf(DiskCall::Kind kind, const std::filesystem::path& path) const {
    // Paths compare element by element, not resolved: the fd calls log absolute paths from /proc,
    // while rename logs its arguments as given.
    for (std::size_t i = 0; i < calls_.size(); ++i)
        if (calls_[i].kind == kind && calls_[i].path == path) return static_cast<int>(i);
    return -1;
}

int DiskCallLog::LastIndexOf(DiskCall::Kind kind, const std::filesystem::path& path) const {
    for (std::size_t i = calls_.size(); i-- > 0;)
        if (calls_[i].kind == kind && calls_[i].path == path) return static_cast<int>(i);
    return -1;
}

extern "C" int fallocate(int fd, int mode, off_t offset, off_t length) {
    // The static resolves the next definition once, on the first call.
    static auto* const next = Next<int(int, int, off_t, off_t)>("fallocate");
    return PassOrFail<int>(RecordOnFile(DiskCall::Kind::kReserve, fd),
                           [&] { return next(fd, mode, offset, length); });
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
    static auto* const next = Next<ssize_t(int, const void*, size_t, off_t)>("pwrite");
    return PassOrFail<ssize_t>(RecordOnFile(DiskCall::Kind::kWrite, fd),
                               [&] { return next(fd, data, count, offset); });
}

extern "C" int ftruncate(int fd, off_t length) noexcept {
    static auto* const next = Next<int(int, off_t)>("ftruncate");
    return PassOrFail<int>(RecordOnFile(DiskCall::Kind::kTruncate, fd), [&] { return next(fd, length); });
}

extern "C" int fsync(int fd) {
    static auto* const next = Next<int(int)>("fsync");
    return PassOrFail<int>(RecordOnFile(DiskCall::Kind::kSync, fd), [&] { return next(fd); });
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto* const next = Next<int(const char*, const char*)>("rename");
    // The new name goes in `path` and the old one in `from`, so IndexOf with kRename matches the
    // destination.
    return PassOrFail<int>(RecordDiskCall({DiskCall::Kind::kRename, to, from}),
                           [&] { return next(from, to); });
}
