// One folder's listing: its order and what it reads of each entry.

#include "librarian/CFolderListing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using namespace folderlist;
namespace fs = std::filesystem;

// Letters fold wherever they lie, also past the first eight bytes that are
// passed a word at a time; equal names when folded keep the exact order.
TEST(FolderListingOrder, FoldsLettersAnywhereThenComparesExactly) {
    struct Case {
        const char* before;
        const char* after;
    };
    // clang-format off
    const Case cases[] = {
        {"apple",                "Banana"},
        {"Name 00041",           "name 00042"},
        {"Name 00042",           "Name 00042 more"},
        {"Programs of 1999 a",   "PROGRAMS OF 1999 B"},
        {"PROGRAMS OF 1999 a",   "programs of 1999 B"},
        {"abcdefgh",             "ABCDEFGHI"},
        {"ABCDEFGHx",            "abcdefghY"},
        {"Zebra",                "zebra"},          // equal folded: exact order
        {"ABCDEFGHIJ",           "abcdefghij"},
        {"a_",                   "aa"},             // '_' lies above 'A'..'Z', below 'a'..'z'
        {"_",                    "Z"},              // 'Z' folds to 'z', above '_'
        {"Abcdefga zzz",         "abcdefgb aaa"},   // decided inside the first word
        {"a2345678 z",           "B2345678 a"},     // decided by its first byte
        {"caf\xC3\x89",          "caf\xC3\xA9"},    // other bytes as they are
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_TRUE(ListedBefore(c.before, c.after)) << c.before << " | " << c.after;
        EXPECT_FALSE(ListedBefore(c.after, c.before)) << c.after << " | " << c.before;
        EXPECT_FALSE(ListedBefore(c.before, c.before)) << c.before;
    }
    EXPECT_EQ(CompareNoCase("ABCDEFGHIJ", "abcdefghij"), 0);
    EXPECT_LT(CompareNoCase("ABCDEFGHIJ", "abcdefghijk"), 0);
    EXPECT_GT(CompareNoCase("Z", "_"), 0);
}

// The link counts come with the listing only when asked for, and only for
// folders, as the file system counts them (most give 2 for a folder
// without subfolders and one more for each).
TEST(FolderListing, ReadsFolderLinkCountsOnlyWhenAsked) {
    velktest::TempDir disk;
    const std::string folder = disk.Path().string();
    fs::create_directories(folder + "/Two/a");
    fs::create_directories(folder + "/Two/b");
    fs::create_directories(folder + "/Empty");
    std::ofstream(folder + "/file.prg") << "x";
    fs::create_directory_symlink(folder + "/Two", folder + "/Link");

    const std::vector<CFolderEntry> names = ListFolder(folder, kListNames);
    const std::vector<CFolderEntry> links = ListFolder(folder, kListFolderLinks);
    ASSERT_EQ(names.size(), 3u);
    ASSERT_EQ(links.size(), 3u);
    const std::vector<std::string> order{"Empty", "file.prg", "Two"};  // no link
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(names[i].name, order[i]);
        EXPECT_EQ(names[i].links, 0u) << order[i];
        EXPECT_FALSE(names[i].written) << order[i];
        EXPECT_EQ(links[i].name, order[i]);
        EXPECT_EQ(links[i].isFolder, order[i] != "file.prg");
        const std::uint64_t count = links[i].isFolder ? fs::hard_link_count(folder + "/" + order[i]) : 0;
        EXPECT_EQ(links[i].links, count) << order[i];
    }
}

}  // namespace
