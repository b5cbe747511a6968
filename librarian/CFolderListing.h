#pragma once
// One folder's entries as the views show them: names that are item names
// (itempath::IsItemName: UTF-8, no line feed), each with whether it is a
// folder and its last-write time. Symbolic links are not listed: they may
// lead out of the setup and library folders.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <ctime>

namespace folderlist {

struct CFolderEntry {
    std::string name;
    bool isFolder = false;
    std::optional<std::time_t> written;  // none when it could not be read
    // A folder's link count; 0 when not asked for or not read.
    std::uint64_t links = 0;
};

// What ListFolder reads of each entry beyond its name and kind (bits).
enum ListDetail : unsigned {
    kListNames = 0,
    kListTimes = 1,       // the last-write time
    kListFolderLinks = 2  // a folder's link count
};

// <0, 0 or >0: byte order with ASCII letters folded (other bytes, UTF-8
// sequences included, compare as they are).
int CompareNoCase(std::string_view a, std::string_view b);

// The listings' order: CompareNoCase, then exactly (a strict order of
// distinct names, so a listing can be searched by it).
bool ListedBefore(std::string_view a, std::string_view b);

// The entries of `folder` in name order (ASCII letters without case first,
// then exactly); nothing when the folder cannot be read. Hidden entries
// count. With `kListNames` no entry is read beyond the folder itself: the
// tree needs names and kinds, and the link counts of the subfolders of a
// shown folder (to learn which may hold folders of their own).
std::vector<CFolderEntry> ListFolder(const std::string& folder, unsigned detail = kListTimes);

// The last-write time of `path`; none when it cannot be read.
std::optional<std::time_t> LastWriteTime(const std::string& path);

// "%Y/%m/%d %H:%M" in local time; empty for no time.
std::string FormatDate(std::optional<std::time_t> time);

}  // namespace folderlist
