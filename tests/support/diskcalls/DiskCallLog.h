#pragma once
// The calls that decide what is on the disk, as the program makes them:
// reserving room (fallocate), writing at an offset (pwrite), cutting
// (ftruncate), syncing (fsync) and renaming. The test binary's own versions
// of these stand in front of the C library's (DiskCallLog.cpp): while a log
// lives each call is recorded with the path of what it worked on, and may be
// made to fail the way a disk fails (an I/O error, a quota reported only at
// the sync); otherwise it is passed on unchanged.
//
// A test binary gets these by linking the velk_disk_calls object library.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct DiskCall {
    enum class Kind { kReserve, kWrite, kTruncate, kSync, kRename } kind;
    std::filesystem::path path;  // what was worked on, or the name renamed to
    std::filesystem::path from;  // the name renamed from
};

class DiskCallLog {
public:
    // The errno a call is to fail with, or 0 to let it through.
    using Failure = std::function<int(const DiskCall&)>;

    DiskCallLog();
    ~DiskCallLog();
    DiskCallLog(const DiskCallLog&) = delete;
    DiskCallLog& operator=(const DiskCallLog&) = delete;

    const std::vector<DiskCall>& Calls() const { return calls_; }

    // From now on, a call for which `failure` gives an errno fails with it
    // without reaching the disk (it is still recorded).
    void FailWhen(Failure failure) { failure_ = std::move(failure); }

    // Where in the log the first call of this kind on this path stands, or -1.
    int IndexOf(DiskCall::Kind kind, const std::filesystem::path& path) const;
    // Where the last such call stands, or -1.
    int LastIndexOf(DiskCall::Kind kind, const std::filesystem::path& path) const;

private:
    friend int RecordDiskCall(DiskCall call);
    std::vector<DiskCall> calls_;
    Failure failure_;
};
