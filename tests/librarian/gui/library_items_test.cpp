// What the whole program writes to the library and the synth, and what it
// lists, driven as a person drives it: the pointer's clicks and the keys go
// to the X server through XTest, on the real windows, against the simulated
// Brontisel S at full speed.
//   - a program whose name holds the synth's own bytes, copied into the
//     library, is listed, opens and can be deleted;
//   - a device program renamed in the list sends the synth only what the
//     Program Editor's name field would take;
//   - a link in the library leads nowhere: it is not in the tree;
//   - a folder of 10,000 subfolders expands at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <wx/app.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <X11/keysym.h>

#include "device/MDevConfig.h"
#include "device/MDevDesc.h"
#include "librarian/CVelkDoc.h"
#include "librarian/wx/CLeftView.h"
#include "librarian/wx/CVelkSession.h"
#include "librarian/wx/CVelkView.h"
#include "resources/VelkCommandIds.h"
#include "simulator/SimSynthOnLoopback.h"
#include "tests/guitest/RealInput.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestEnvironment.h"

namespace {

using namespace velk;
using guitest::Until;
namespace fs = std::filesystem;

constexpr const char* kDevicePath = "/My Device/Brontisel S";

std::string SettingsPath() { return velktest::ConfigFile("velk-items-test.conf").string(); }

// Settles what is queued now, and for `span` more: GTK answers some input
// only after a round trip or on its frame clock.
void Settle(std::chrono::milliseconds span = std::chrono::milliseconds(50)) {
    guitest::Settle();
    guitest::RunFor(span);
}

// The pointer and keys of guitest::XInput in window coordinates, each gesture
// settled before the next.
class RealInput {
public:
    void MoveTo(const wxWindow& window, wxPoint point) {
        const wxPoint screen = window.ClientToScreen(point);
        x_.MoveTo(screen);
        EXPECT_TRUE(Until([&] { return x_.Pointer() == screen; })) << "pointer move";
        Settle();
    }
    void Click() {
        x_.Press();
        x_.Release();
        Settle();
    }
    void ClickAt(const wxWindow& window, wxPoint point) {
        MoveTo(window, point);
        Click();
    }
    void DoubleClickAt(const wxWindow& window, wxPoint point) {
        MoveTo(window, point);
        x_.Press();
        x_.Release();
        x_.Press();
        x_.Release();
        Settle(std::chrono::milliseconds(100));
    }
    void Tap(unsigned long keysym, bool control = false, bool shift = false) {
        x_.Tap(keysym, control, shift);
        Settle();
    }
    // A menu's key: Alt held around `keysym`.
    void AltTap(unsigned long keysym) {
        x_.Key(XK_Alt_L, true);
        x_.Tap(keysym);
        x_.Key(XK_Alt_L, false);
        Settle();
    }
    void Type(const std::string& text) {
        x_.Type(text);
        Settle();
    }
    guitest::XInput& X() { return x_; }

private:
    guitest::XInput x_;
};

class LibraryItemsGui : public ::testing::Test {
protected:
    LibraryItemsGui() {
        VelkOptions options;
        options.simulate = true;
        options.wireRate = 0;  // no cable rate: the waiting loops end at once
        session_ = std::make_unique<CVelkSession>(options, SettingsPath());
        session_->GetDoc().GetDevConfig().SetPauses({}, {});
        roots_ = itempath::CItemRoots::FromLibraryPath(session_->GetPreference().GetLibraryPath());
        fs::create_directories(LibraryFolder());
    }
    ~LibraryItemsGui() override {
        const std::string library = roots_.library;
        const std::string setup = roots_.setup;
        session_.reset();
        for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
        std::error_code ignored;
        fs::remove_all(library, ignored);
        fs::remove_all(setup, ignored);
        fs::remove(SettingsPath(), ignored);
    }

    // The main window, shown and detected, in the details style.
    void Start() {
        auto opener = std::make_unique<velktest::RecordingOpener>();
        opener_ = opener.get();
        session_->SetItemOpener(std::move(opener));
        frame_ = session_->CreateMainWindow({"/nonexistent", ""});
        frame_->SetSize(wxRect(0, 0, 1000, 700));
        frame_->Show();
        frame_->Raise();
        session_->StartUp();
        list_ = frame_->GetListWindow();
        tree_ = frame_->GetTreeWindow();
        frame_->RunCommand(ID_VIEW_DETAILS);
        Settle(std::chrono::milliseconds(300));
    }

    CVelkDoc& Doc() { return session_->GetDoc(); }
    MDevDesc* Device() { return Doc().GetDevConfig().GetDevice(0); }
    SimSynth& Synth() { return session_->GetSimulator()->Synth(); }
    std::string LibraryFolder() const { return roots_.GetLibraryFolder("Brontisel S"); }

    // A click on the tree's node of `path`, as a person clicks its label.
    void ClickNode(const std::string& path, bool twice = false) {
        const CTreeNode* node = tree_->Model().FindNodeByPath(path);
        ASSERT_NE(node, nullptr) << path;
        const wxTreeItemId item = tree_->ItemOf(node);
        tree_->EnsureVisible(item);
        Settle();
        wxRect rect;
        ASSERT_TRUE(tree_->GetBoundingRect(item, rect, true)) << path;
        const wxPoint label(rect.x + std::min(rect.width / 2, 30), rect.y + rect.height / 2);
        if (twice) input_.DoubleClickAt(*tree_, label);
        else input_.ClickAt(*tree_, label);
    }
    // The point of the rows window at the middle of `row`'s name.
    wxPoint RowPoint(int row) {
        list_->EnsureVisible(row);
        Settle();
        wxRect rect;
        list_->GetItemRect(row, rect, wxLIST_RECT_LABEL);
        const wxPoint middle(rect.x + std::min(rect.width / 2, 40), rect.y + rect.height / 2);
        return list_->GetRowsWindow()->ScreenToClient(list_->ClientToScreen(middle));
    }
    void ClickRow(int row) { input_.ClickAt(*list_->GetRowsWindow(), RowPoint(row)); }
    int RowNamed(const std::string& name) {
        for (int row = 0; row < list_->GetItemCount(); ++row)
            if (list_->GetItemText(row, 0).utf8_string() == name) return row;
        return -1;
    }
    int RowOfProgram(int index) {
        return list_->Model().FindItem("Program:" + Device()->FormatProgramNumber(index).value());
    }
    void SetProgramName(int index, const std::string& bytes) {
        SimProgramRecord record = SimSynth::DefaultProgram(index);
        std::fill_n(record.begin(), 12, std::uint8_t{' '});
        std::copy(bytes.begin(), bytes.end(), record.begin());
        Synth().SetProgram(index, record);
    }
    std::string StoredName(int index) {
        session_->GetSimulator()->Drain();
        const SimProgramRecord record = Synth().Program(index);
        return std::string(record.begin(), record.begin() + 12);
    }
    void ShowDevice() {
        ClickNode(kDevicePath);
        ASSERT_TRUE(Until([this] { return list_->GetItemCount() == 257; })) << "received";
    }

    std::unique_ptr<CVelkSession> session_;
    itempath::CItemRoots roots_;
    velktest::RecordingOpener* opener_ = nullptr;
    CMainFrame* frame_ = nullptr;
    CVelkView* list_ = nullptr;
    CLeftView* tree_ = nullptr;
    RealInput input_;
};

// The synth's name bytes are no UTF-8: the file made of them must still be
// one the list shows, or the paste reports success and the file is lost.
TEST_F(LibraryItemsGui, ProgramWithTheSynthsOwnBytesCopiedToTheLibraryIsListedOpensAndDeletes) {
    SetProgramName(7, "Caf\xE9 Bass\x01");
    Start();
    ShowDevice();
    const int program = RowOfProgram(7);
    ASSERT_GE(program, 0);
    EXPECT_EQ(list_->GetItemText(program, 0).utf8_string(), "Caf\xC3\xA9 Bass_");
    ClickRow(program);
    input_.Tap(XK_c, true);
    ASSERT_TRUE(Until([this] { return Doc().HasClipboardItems() != 0; })) << "copied";

    ClickNode(LibraryFolder());
    ASSERT_EQ(Doc().GetCurrentPath(), LibraryFolder());
    // A click on the list's empty part: the list takes the paste.
    input_.ClickAt(*list_->GetRowsWindow(), wxPoint(200, 200));
    input_.Tap(XK_v, true);
    const std::string file = "Caf\xC3\xA9 Bass_.prg";
    ASSERT_TRUE(Until([&] { return RowNamed(file) >= 0; })) << "the pasted file is listed";
    EXPECT_TRUE(fs::is_regular_file(LibraryFolder() + "/" + file));

    input_.DoubleClickAt(*list_->GetRowsWindow(), RowPoint(RowNamed(file)));
    ASSERT_TRUE(Until([this] { return !opener_->opened.empty(); })) << "opened";
    EXPECT_EQ(opener_->opened.back(), "program -1 " + LibraryFolder() + "/" + file);

    // File > Delete from the keyboard; the question (a message box with its
    // own loop) is answered with Enter, pressed until the file has gone.
    ClickRow(RowNamed(file));
    const std::string path = LibraryFolder() + "/" + file;
    int presses = 0;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!fs::exists(path) || ++presses > 20) return answer.Stop();
        input_.X().Tap(XK_Return);
    });
    input_.AltTap(XK_f);
    answer.Start(300);
    input_.Tap(XK_d);
    EXPECT_TRUE(Until([&] { return RowNamed(file) < 0; })) << "deleted";
    answer.Stop();
    EXPECT_FALSE(fs::exists(path));
}

// The name field of the Program Editor takes printable ASCII only; a rename
// in the list sends the synth the same.
TEST_F(LibraryItemsGui, ProgramRenamedInTheListSendsTheSynthOnlyPrintableAscii) {
    Start();
    ShowDevice();
    const int program = RowOfProgram(5);
    ASSERT_GE(program, 0);
    ClickRow(program);
    // A second, slow click on the selected row edits its name.
    Settle(std::chrono::milliseconds(800));
    ClickRow(program);
    ASSERT_TRUE(Until([this] { return list_->GetEditControl() != nullptr; })) << "name edited";
    Settle(std::chrono::milliseconds(100));
    input_.Type("Caf");
    // GTK's own way to type any character: Ctrl+Shift+U, its hex code, space.
    input_.Tap(XK_u, true, true);
    input_.Type("e9 ");  // the space ends the code
    input_.Type(" Neu");
    ASSERT_NE(list_->GetEditControl(), nullptr);
    EXPECT_EQ(list_->GetEditControl()->GetValue().utf8_string(), "Caf\xC3\xA9 Neu")
        << "the edit took the typed text";
    input_.Tap(XK_Return);
    ASSERT_TRUE(Until([this] { return list_->GetEditControl() == nullptr; })) << "edit ended";
    EXPECT_TRUE(Until([this] { return StoredName(5) == "Caf Neu     "; }))
        << "the synth holds \"" << StoredName(5) << "\"";
    EXPECT_EQ(list_->GetItemText(RowOfProgram(5), 0).utf8_string(), "Caf Neu");
}

// A link in the library may lead anywhere on the disk (to /etc, say): it is
// no folder of the library, so the tree shows no node to click for it.
TEST_F(LibraryItemsGui, LinkedFolderInTheLibraryIsNotInTheTree) {
    const std::string outside = roots_.library + "-outside";
    fs::create_directories(outside + "/Secret");
    { std::ofstream(outside + "/secret.prg") << "secret"; }
    fs::create_directories(LibraryFolder() + "/Real");
    fs::create_directory_symlink(outside, LibraryFolder() + "/Out");
    Start();
    ClickNode(LibraryFolder(), true);  // a double click expands it
    ASSERT_TRUE(Until(
        [this] { return tree_->IsExpanded(tree_->ItemOf(tree_->Model().FindNodeByPath(LibraryFolder()))); }));
    // Every node below the library's device folder, clicked in turn: none
    // shows what lies outside.
    const wxTreeItemId folder = tree_->ItemOf(tree_->Model().FindNodeByPath(LibraryFolder()));
    std::vector<std::string> names;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree_->GetFirstChild(folder, cookie); child.IsOk();
         child = tree_->GetNextChild(folder, cookie))
        names.push_back(tree_->GetItemText(child).utf8_string());
    EXPECT_EQ(names, std::vector<std::string>{"Real"});
    for (const std::string& name : names) {
        ClickNode(LibraryFolder() + "/" + name);
        EXPECT_EQ(RowNamed("secret.prg"), -1) << name;
        EXPECT_EQ(RowNamed("Secret"), -1) << name;
    }
    ClickNode(LibraryFolder());
    EXPECT_EQ(RowNamed("Out"), -1) << "nor is it a row of the list";
    EXPECT_GE(RowNamed("Real"), 0);
    std::error_code ignored;
    fs::remove_all(outside, ignored);
}

// The tree listed each folder by looking it up among all its siblings: a
// click on the button of a folder of 10,000 subfolders took many seconds.
// bench_librarian_wx measures the time; here the click expands it, whole.
TEST_F(LibraryItemsGui, ClickOnTheButtonOfAFolderOfTenThousandSubfoldersExpandsIt) {
    for (int i = 0; i < 10000; ++i) fs::create_directory(LibraryFolder() + "/Folder " + std::to_string(i));
    Start();
    const wxTreeItemId item = tree_->ItemOf(tree_->Model().FindNodeByPath(LibraryFolder()));
    ASSERT_TRUE(item.IsOk());
    ASSERT_FALSE(tree_->IsExpanded(item));
    // The node's button lies left of its icon on the same row.
    wxRect rect;
    ASSERT_TRUE(tree_->GetBoundingRect(item, rect, true));
    wxPoint button(-1, rect.y + rect.height / 2);
    for (int x = rect.x; x >= 0 && button.x < 0; --x) {
        int flags = 0;
        if (tree_->HitTest(wxPoint(x, button.y), flags) == item && (flags & wxTREE_HITTEST_ONITEMBUTTON))
            button.x = x;
    }
    ASSERT_GE(button.x, 0) << "no button";
    input_.MoveTo(*tree_, button);
    input_.Click();
    ASSERT_TRUE(Until([&] { return tree_->IsExpanded(item); }));
    Settle();  // its layout and a paint
    EXPECT_EQ(tree_->GetChildrenCount(item, false), 10000u);
    EXPECT_NE(Doc().GetCurrentPath(), LibraryFolder()) << "the button only expands";
}

}  // namespace
