#pragma once
// The temporaries a save writes beside its target before renaming them over
// it: ".<name>.tmp<pid>-<n>", where pid is the saving process and n counts
// the process's temporaries. A save killed before its rename leaves its
// temporary behind; a later save into the folder removes it.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace mfiletemp {

// The name of temporary `n` of process `pid` for the file named `target`.
std::string Name(const std::string& target, pid_t pid, std::uint64_t n);

// The process that made the temporary `name`, or 0 when `name` is not
// exactly such a name (decimal numbers without leading zeros, a pid above 0,
// a target name of at least one character).
pid_t Maker(std::string_view name);

// Removes the regular files in `folder` named as temporaries of processes
// that no longer run. Links, folders and anything else so named stay, as do
// the temporaries of running processes. Each folder is looked at once in a
// process's run: temporaries of a process that dies later are left to the
// next run.
void RemoveDeadOnes(const std::filesystem::path& folder);

}  // namespace mfiletemp
