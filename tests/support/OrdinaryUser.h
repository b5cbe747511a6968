#pragma once
// What a test of file permissions needs when the tests may run as root, who
// passes every permission check: the body run as an ordinary user, and a
// folder's mode given back at the end of the scope.

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <utility>

namespace velktest {

// Gives a folder its mode for the scope, then makes it writable again so the
// temporary folder can be removed.
class FolderMode {
public:
    FolderMode(std::filesystem::path folder, std::filesystem::perms mode) : folder_(std::move(folder)) {
        std::filesystem::permissions(folder_, mode);
    }
    ~FolderMode() {
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
    }
    FolderMode(const FolderMode&) = delete;
    FolderMode& operator=(const FolderMode&) = delete;

private:
    std::filesystem::path folder_;
};

// Runs `body` as an ordinary user, whose writes the system checks against
// the permissions: when the tests run as root, in a child process that gave
// up root for the unprivileged "nobody" (65534); otherwise right here. The
// body's result, or nothing when root could not be given up.
inline std::optional<int> AsOrdinaryUser(const std::function<int()>& body) {
    if (::geteuid() != 0) return body();
    constexpr int kCannotDrop = 2;
    constexpr int kResultBase = 100;  // body results from -1 up fit an exit code
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(kCannotDrop);
        ::_exit(kResultBase + body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == kCannotDrop)
        return std::nullopt;
    return WEXITSTATUS(status) - kResultBase;
}

}  // namespace velktest
