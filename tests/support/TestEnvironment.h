#pragma once
// What a test process takes from its environment. The window tests run under
// tests/guitest/run-with-display.sh, which gives each process a private
// XDG_CONFIG_HOME; a test started without it must say so, not crash on a null
// string or write into the developer's own settings.

#include <filesystem>
#include <string>

namespace velktest {

// The value of `name`; throws std::runtime_error naming the variable (gtest
// reports it as the test's failure) when it is unset or empty.
std::string RequiredEnv(const char* name);

// `file` in the process's private config folder ($XDG_CONFIG_HOME).
std::filesystem::path ConfigFile(const std::string& file);

}  // namespace velktest
