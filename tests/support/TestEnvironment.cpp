/*
 * Reads the variables a test needs and throws, naming the variable and the script to use, instead
 * of yielding null or empty. ConfigFile builds paths under XDG_CONFIG_HOME through it.
 */
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <stdexcept>

namespace velktest {

std::string RequiredEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        throw std::runtime_error(std::string("the environment variable ") + name +
                                 " is not set: run this test under tests/guitest/run-with-display.sh, "
                                 "which gives it a private one");
    }
    return value;
}

std::filesystem::path ConfigFile(const std::string& file) {
    return std::filesystem::path(RequiredEnv("XDG_CONFIG_HOME")) / file;
}

}  // namespace velktest
