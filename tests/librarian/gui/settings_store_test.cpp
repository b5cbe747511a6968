// The settings profile on disk: where it lies, that each write is on disk at
// once, that hand-edited values read back safely, and that a file edited
// or damaged by hand, or one that cannot be written, never brings up a box
// or an assertion: problems go to standard error, once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <wx/fileconf.h>
#include <wx/log.h>

#include "librarian/CVelkPreference.h"
#include "librarian/wx/CWxSettingsStore.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using velktest::ReadText;
using velktest::WriteText;

// What wx would show in message boxes (errors, warnings, messages) while
// this lives. Assertions fail the running test already (GuiTestMain).
class BoxWatch {
public:
    // previous_ is declared after log_, so log_ already exists when its address is installed here
    // as the active wx log target; the target that was active before is kept for the destructor.
    BoxWatch() : previous_(wxLog::SetActiveTarget(&log_)) {}
    // Puts the earlier log target back, so records after this object's life are no longer
    // collected here.
    ~BoxWatch() { wxLog::SetActiveTarget(previous_); }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;
    const std::vector<std::string>& Messages() const { return log_.messages; }

private:
    class Recorder final : public wxLog {
    public:
        std::vector<std::string> messages;

    protected:
        void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
            // wx orders its levels from fatal error up through error, warning and message, so this
            // keeps exactly the levels wx would show in a box and drops status, info and debug
            // records.
            if (level <= wxLOG_Message) messages.push_back(text.utf8_string());
        }
    };
    Recorder log_;
    wxLog* previous_;
};

// A fresh folder in the test's own config folder.
velktest::TempDir Scratch() { return velktest::TempDir(velktest::RequiredEnv("XDG_CONFIG_HOME")); }

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Counts only the folder's direct entries; comparing the count before and after a run shows
// whether a stray temporary file was left beside the settings file.
std::size_t Entries(const fs::path& folder) {
    return std::size_t(std::distance(fs::directory_iterator(folder), {}));
}

// The profile path is XDG_CONFIG_HOME, then the VELK folder, then the application's .conf file.
TEST(SettingsStore, ProfileLiesInXdgConfigUnderVendorAndApplication) {
    EXPECT_EQ(CWxSettingsStore::DefaultFilePath(),
              velktest::RequiredEnv("XDG_CONFIG_HOME") + "/VELK/Brontisel SoundEditor.conf");
}

TEST(SettingsStore, EveryWriteIsOnDiskAtOnce) {
    const std::string path = CWxSettingsStore::DefaultFilePath();
    // Starts from no file, so every value read back below was written during this test.
    std::filesystem::remove(path);
    CWxSettingsStore store(path);
    CVelkPreference preference(store, "/home/u/Documents/");
    preference.SetMidiDevices("Sim:Port 1", "");
    preference.SetViewStyle(2, 3);
    // The documents folder's trailing slash is not doubled: "/home/u/Documents/" plus VELK gives
    // "/home/u/Documents/VELK". Reading the path also writes it, as the LibraryPath check below
    // shows.
    EXPECT_EQ(preference.GetLibraryPath(), "/home/u/Documents/VELK");

    // A second reader sees everything without the first one closing.
    CWxSettingsStore reader(path);
    EXPECT_EQ(reader.ReadString("Main", "MidiInDev", "?"), "Sim:Port 1");
    EXPECT_EQ(reader.ReadString("Main", "MidiOutDev", "?"), "");
    // The second argument of SetViewStyle is the file style, so ViewStyleFile holds 3.
    EXPECT_EQ(reader.ReadInt("Main", "ViewStyleFile", -1), 3);
    EXPECT_EQ(reader.ReadString("Main", "LibraryPath", "?"), "/home/u/Documents/VELK");
}

TEST(SettingsStore, HandEditedValuesReadBackSafely) {
    const std::string path = CWxSettingsStore::DefaultFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "[Main]\nSortDevColumn=9\nViewStyleDev=list\nSortFileColumn=99999999999\n"
                           "LibraryPath=/srv/sounds/\n";
    CWxSettingsStore store(path);
    CVelkPreference preference(store, "/home/u/Documents");
    int devColumn, devBack, fileColumn, fileBack, devStyle, fileStyle;
    preference.GetSortOrder(devColumn, devBack, fileColumn, fileBack);
    preference.GetViewStyle(devStyle, fileStyle);
    // A column of 9 reads back as 1 and a value too large for an int reads back as 0, so
    // out-of-range numbers never reach the views.
    EXPECT_EQ(devColumn, 1);
    EXPECT_EQ(fileColumn, 0);
    // "list" is not a number and gives style 0.
    EXPECT_EQ(devStyle, 0);
    // A hand-written library path is used as written, trailing slash included.
    EXPECT_EQ(preference.GetLibraryPath(), "/srv/sounds/");
}

TEST(SettingsStore, BadLinesAreIgnoredAndReportedOnStandardErrorNeverInABox) {
    const velktest::TempDir scratch = Scratch();
    const fs::path path = scratch / "settings.conf";
    const std::string text =
        "[Main]\n"
        "=value\n"  // 2: no name (wx asserted on it)
        "LibraryPath=/srv/lib\n"
        "ViewStyleDev\n"  // 4: no '='
        "[Broken\n"       // 5: no ']'
        "ViewStyleFile=2\n"
        "; a comment\n";
    WriteText(path, text);
    BoxWatch boxes;
    ::testing::internal::CaptureStderr();
    {
        // The store and preference are destroyed inside the capture, so anything reported while
        // they close still lands in errors.
        CWxSettingsStore store(path.string());
        CVelkPreference preference(store, "/home/u/Documents");
        EXPECT_EQ(preference.GetLibraryPath(), "/srv/lib");
        int devStyle = -1, fileStyle = -1;
        preference.GetViewStyle(devStyle, fileStyle);
        EXPECT_EQ(devStyle, 0);
        // The value after the broken "[Broken" header still counts under [Main], so the header
        // line is skipped on its own.
        EXPECT_EQ(fileStyle, 2);
        preference.SetViewStyle(3, 2);
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // gtest builds the streamed message only when the check fails, so front() is reached only when
    // there is at least one message.
    EXPECT_TRUE(boxes.Messages().empty()) << boxes.Messages().front();
    for (const char* line : {"line 2 ignored", "line 4 ignored", "line 5 ignored"})
        EXPECT_EQ(CountOf(errors, line), 1u) << line << " in:\n" << errors;
    // Exactly three reports: the valid lines and the comment line produce none.
    EXPECT_EQ(CountOf(errors, "ignored"), 3u) << errors;

    // The lines written by hand stay as they were; the new value is added.
    const std::string after = ReadText(path);
    // Everything before the comment line must still open the file byte for byte; only the comment
    // line may move, and the new value comes after the hand-written lines.
    EXPECT_EQ(after.find(text.substr(0, text.size() - std::string("; a comment\n").size())), 0u) << after;
    EXPECT_NE(after.find("ViewStyleDev=3\n"), std::string::npos) << after;
    // A fresh store rereads the file, so the new value is proven to be on disk.
    EXPECT_EQ(CWxSettingsStore(path.string()).ReadInt("Main", "ViewStyleDev", -1), 3);
}

TEST(SettingsStore, ValuesAreUsedAsWrittenWithNothingExpanded) {
    const velktest::TempDir scratch = Scratch();
    const fs::path path = scratch / "settings.conf";
    WriteText(path, "[Main]\nLibraryPath=/x/lib$HOME\nMidiInDev=Port ${USER} %HOME% ~ $\n");
    {
        CWxSettingsStore store(path.string());
        CVelkPreference preference(store, "/home/u/Documents");
        // $HOME, ${USER}, %HOME% and ~ all stay literal.
        EXPECT_EQ(preference.GetLibraryPath(), "/x/lib$HOME");
        std::string in, out;
        preference.GetMidiDevices(in, out);
        EXPECT_EQ(in, "Port ${USER} %HOME% ~ $");
    }
    // Whatever is written reads back the same from the file.
    const char* values[] = {"/x/$HOME/a",          "  two leading blanks",
                            "\"quoted\" twice \"", "back\\slash\\",
                            "tab\there",           "trailing  ",
                            "line\nfeed\r",        "=;#[x]",
                            "caf\xc3\xa9",         ""};
    for (const char* value : values) {
        // Each value is written by one short-lived store and read by another, so the round trip
        // always goes through the file. The values cover leading and trailing blanks, quotes,
        // backslashes, tab, CR and LF, the format's own separators, UTF-8 and the empty string.
        CWxSettingsStore(path.string()).WriteString("Main", "Value", value);
        EXPECT_EQ(CWxSettingsStore(path.string()).ReadString("Main", "Value", "?"), value);
    }
}

TEST(SettingsStore, ProfilesWrittenByEarlierVersionsReadTheSame) {
    // Earlier versions wrote the profile through wx's own file format.
    const velktest::TempDir scratch = Scratch();
    const fs::path path = scratch / "settings.conf";
    const char* values[] = {
        "/home/u/Documents/VELK", "  lead", "\"q\"", "a\\b", "t\tab", "n\nl", "Sim:Port 1"};
    {
        wxFileConfig earlier(wxString(), wxString(), wxString::FromUTF8(path.string()), wxString(),
                             wxCONFIG_USE_LOCAL_FILE);
        int i = 0;
        for (const char* value : values)
            earlier.Write("/Main/V" + std::to_string(i++), wxString::FromUTF8(value));
        earlier.Write("/Main/SortDevColumn", 4L);
        // The file must be on disk before the store under test opens it.
        ASSERT_TRUE(earlier.Flush());
    }
    CWxSettingsStore store(path.string());
    int i = 0;
    for (const char* value : values)
        EXPECT_EQ(store.ReadString("Main", "V" + std::to_string(i++), "?"), value);
    // A number written as a long by wxFileConfig reads back through ReadInt.
    EXPECT_EQ(store.ReadInt("Main", "SortDevColumn", -1), 4);
}

TEST(SettingsStore, WriteFailuresAreReportedOnceOnStandardErrorAndLeaveNoFileBehind) {
    struct Case {
        const char* name;
        // Makes the obstacle in `folder`; the settings file's path.
        fs::path (*setUp)(const fs::path& folder);
    };
    // Three obstacles: a folder where the file goes, a plain file where its parent folder goes,
    // and an existing file with mode 0444.
    const Case cases[] = {
        {"a folder in the file's place",
         [](const fs::path& folder) {
             fs::create_directory(folder / "settings.conf");
             return folder / "settings.conf";
         }},
        {"a file in its folder's place",
         [](const fs::path& folder) {
             WriteText(folder / "VELK", "not a folder");
             return folder / "VELK" / "settings.conf";
         }},
        {"a read-only file",
         [](const fs::path& folder) {
             WriteText(folder / "settings.conf", "[Main]\nViewStyleDev=1\n");
             fs::permissions(folder / "settings.conf", fs::perms(0444));
             return folder / "settings.conf";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const velktest::TempDir scratch = Scratch();
        const fs::path& folder = scratch.Path();
        const fs::path path = c.setUp(folder);
        const std::size_t entries = Entries(folder);
        // Only a regular file has contents to compare afterwards; in the other cases there is
        // nothing to compare.
        const std::string before = fs::is_regular_file(path) ? ReadText(path) : "";
        BoxWatch boxes;
        ::testing::internal::CaptureStderr();
        {
            CWxSettingsStore store(path.string());
            CVelkPreference preference(store, "/home/u/Documents");
            // Many failing writes are made on purpose: the path must still be reported only once.
            for (int click = 0; click < 3; ++click) {
                preference.SetViewStyle(click, 1);
                preference.SetSortOrder(click, 1, 2, 0);
            }
            preference.SetMidiDevices("In", "Out");
            int devStyle = -1, fileStyle = -1;
            preference.GetViewStyle(devStyle, fileStyle);
            // The last SetViewStyle passed 2, and this value holds in memory even though it never
            // reached the disk.
            EXPECT_EQ(devStyle, 2) << "the values hold for the run";
        }
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(boxes.Messages().empty()) << boxes.Messages().front();
        EXPECT_EQ(CountOf(errors, path.string()), 1u) << errors;
        // Entry count unchanged: a failed write leaves no temporary file in the folder.
        EXPECT_EQ(Entries(folder), entries) << "a temporary file was left behind";
        if (fs::is_regular_file(path)) {
            // The read-only file keeps its earlier contents untouched.
            EXPECT_EQ(ReadText(path), before);
        }
    }
}

TEST(SettingsStore, ALibraryPathWithALineFeedIsRefusedForTheDefault) {
    // As the program writes a line feed into the file: escaped.
    const velktest::TempDir scratch = Scratch();
    const fs::path path = scratch / "settings.conf";
    // The file holds a backslash and an n, which the store reads as a real line feed inside the
    // path.
    WriteText(path, "[Main]\nLibraryPath=/home/u/lib\\nrary\n");
    CWxSettingsStore store(path.string());
    CVelkPreference preference(store, "/home/u/Documents");
    ::testing::internal::CaptureStderr();
    // A library path with a line feed is refused: the default, documents folder plus VELK, is
    // returned and the reason goes to standard error.
    EXPECT_EQ(preference.GetLibraryPath(), "/home/u/Documents/VELK");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("line feed"), std::string::npos);
    // The refusal leaves the stored value as it was; the decoded line feed is still there.
    EXPECT_EQ(CWxSettingsStore(path.string()).ReadString("Main", "LibraryPath", "?"), "/home/u/lib\nrary");
}

// VelkDocumentsDir must return some folder, or the library default would have no base.
TEST(SettingsStore, DocumentsFolderIsNamed) { EXPECT_FALSE(VelkDocumentsDir().empty()); }

}  // namespace
