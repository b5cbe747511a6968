#pragma once
// Standard error of the whole process (file descriptor 2), caught while a
// StderrCapture lives, for tests that hold that the program prints nothing
// a user must ignore there (GTK's warnings come from deep inside the
// toolkit, so only the descriptor sees them). What was caught is written
// to the real standard error at the end, so a failing run still shows it.
#include <string>
#include <vector>

namespace guitest {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Everything written to standard error so far.
    std::string Text() const;
    // The lines of it in which GTK, GDK or GLib report a warning or a
    // critical fault.
    std::vector<std::string> ToolkitFaults() const;

private:
    int saved_ = -1;  // the real standard error
    int file_ = -1;   // where it goes meanwhile
};

}  // namespace guitest
