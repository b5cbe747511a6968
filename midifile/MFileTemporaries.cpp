#include "midifile/MFileTemporaries.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace mfiletemp {
namespace {

constexpr std::string_view kMark = ".tmp";

// A decimal number as Name writes it: digits only, no leading zero.
std::optional<std::uint64_t> Decimal(std::string_view text) {
    constexpr std::size_t kMaxDigits = 19;  // fits 64 bits
    if (text.empty() || text.size() > kMaxDigits || (text.size() > 1 && text.front() == '0'))
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// A process of another user still answers, with EPERM.
bool Runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// Whether this run has not looked at `folder` yet; marks it looked at.
bool FirstLookAt(const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::set<std::filesystem::path> looked;
    const std::lock_guard<std::mutex> lock(mutex);
    return looked.insert(folder).second;
}

}  // namespace

std::string Name(const std::string& target, pid_t pid, std::uint64_t n) {
    return "." + target + std::string(kMark) + std::to_string(pid) + "-" + std::to_string(n);
}

pid_t Maker(std::string_view name) {
    const std::size_t mark = name.rfind(kMark);
    // A dot, a target name of one character or more, the mark.
    if (name.empty() || name.front() != '.' || mark == std::string_view::npos || mark < 2) return 0;
    const std::string_view numbers = name.substr(mark + kMark.size());
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) return 0;
    const std::optional<std::uint64_t> pid = Decimal(numbers.substr(0, dash));
    if (!pid || *pid == 0 || *pid > static_cast<std::uint64_t>(INT_MAX) || !Decimal(numbers.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(*pid);
}

void RemoveDeadOnes(const std::filesystem::path& folder) {
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    if (!FirstLookAt(where)) return;
    std::error_code error;
    std::vector<std::filesystem::path> dead;
    for (std::filesystem::directory_iterator it(where, error), end; !error && it != end;
         it.increment(error)) {
        const pid_t maker = Maker(it->path().filename().native());
        if (maker != 0 && !Runs(maker)) dead.push_back(it->path());
    }
    for (const std::filesystem::path& path : dead) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
    }
}

}  // namespace mfiletemp
