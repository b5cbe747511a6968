/*
 * Redirects descriptor 2 into an unlinked temporary file while the object lives. Text rereads that
 * file from offset zero with pread, which leaves the write offset shared with descriptor 2
 * untouched. The destructor restores the saved descriptor before replaying what was caught.
 */
#include "tests/guitest/StderrCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>

namespace guitest {

StderrCapture::StderrCapture() {
    // Flushing first sends text buffered before the capture to the real standard error instead of
    // into the file.
    std::fflush(stderr);
    char name[] = "/tmp/velk-stderr.XXXXXX";
    file_ = ::mkstemp(name);
    if (file_ < 0) {
        ADD_FAILURE() << "no file to catch standard error in";
        return;
    }
    ::unlink(name);
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) ADD_FAILURE() << "standard error not caught";
}

StderrCapture::~StderrCapture() {
    std::fflush(stderr);
    if (saved_ >= 0) {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    // Descriptor 2 is the real one again by now, so this replay is not caught in the file itself.
    const std::string caught = Text();
    if (!caught.empty()) std::fputs(caught.c_str(), stderr);
    if (file_ >= 0) ::close(file_);
}

std::string StderrCapture::Text() const {
    std::fflush(stderr);
    std::string text;
    if (file_ < 0) return text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(file_, buffer, sizeof buffer, at);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    return text;
}

std::vector<std::string> StderrCapture::ToolkitFaults() const {
    static const std::regex fault(R"((Gtk|Gdk|GLib[-A-Za-z]*)-(CRITICAL|WARNING))");
    std::vector<std::string> faults;
    std::istringstream lines(Text());
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, fault)) faults.push_back(line);
    return faults;
}

}  // namespace guitest
