#pragma once
// The whole program's session on the simulated Brontisel S, without pauses
// or a rate limit, with its main window shown and the editors opened from
// the explorer's list as the program opens them: the fixture of the window
// tests that open an editor from the list.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "app/CWxEditorOpener.h"
#include "device/MDevConfig.h"
#include "device/MDevDesc.h"
#include "librarian/CVelkDoc.h"
#include "librarian/wx/CLeftView.h"
#include "librarian/wx/CMainFrame.h"
#include "librarian/wx/CVelkSession.h"
#include "librarian/wx/CVelkView.h"
#include "resources/VelkCommandIds.h"
#include "simulator/SimSynthOnLoopback.h"
#include "tests/support/TestEnvironment.h"

namespace editorstest {

inline constexpr const char* kDevicePath = "/My Device/Brontisel S";

class ExplorerSessionTest : public ::testing::Test {
protected:
    // `settingsFile` in the process's config folder; `beforeStart` sets up
    // the synth before the program finds it.
    explicit ExplorerSessionTest(const std::string& settingsFile,
                                 const std::function<void(SimSynth&)>& beforeStart = {})
        : settingsPath_(velktest::ConfigFile(settingsFile).string()) {
        VelkOptions options;
        options.simulate = true;
        options.wireRate = 0;
        session_ = std::make_unique<CVelkSession>(options, settingsPath_);
        session_->GetDoc().GetDevConfig().SetPauses({}, {});
        session_->SetItemOpener(CWxEditorOpener::ForSession(*session_));
        frame_ = session_->CreateMainWindow({"/nonexistent", ""});
        frame_->SetSize(1000, 700);
        frame_->Show();
        if (beforeStart) beforeStart(session_->GetSimulator()->Synth());
        session_->StartUp();
        list_ = frame_->GetListWindow();
        frame_->SetActiveView(list_);
    }
    ~ExplorerSessionTest() override {
        const std::string library = LibraryFolder();
        session_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(library, ignored);
        std::filesystem::remove(settingsPath_, ignored);
    }

    std::string LibraryFolder() { return session_->GetDoc().GetRoots().GetLibraryFolder("Brontisel S"); }

    // The folder selected in the tree, its rows shown in details.
    void ShowFolder(const std::string& path) {
        CLeftView* tree = frame_->GetTreeWindow();
        CTreeNode* node = tree->Model().FindNodeByPath(path);
        ASSERT_NE(node, nullptr) << path;
        tree->SelectItem(tree->ItemOf(node));
        frame_->RunCommand(velk::ID_VIEW_DETAILS);
    }
    // Only `row` selected (none for -1).
    void SelectRow(int row) {
        for (long i = 0; i < list_->GetItemCount(); ++i)
            list_->SetItemState(i, i == row ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        list_->SyncSelection();
    }
    // The row showing `name`, or -1.
    int RowNamed(const std::string& name) {
        for (int row = 0; row < list_->Model().RowCount(); ++row)
            if (list_->Model().Rows()[row].texts[0] == name) return row;
        return -1;
    }
    // Copies the device's row to the library and selects the file there;
    // the file's path.
    std::filesystem::path CopyToLibrary(const std::string& item) {
        ShowFolder(kDevicePath);
        SelectRow(list_->Model().FindItem(item));
        frame_->RunCommand(velk::ID_EDIT_COPY);
        ShowFolder(LibraryFolder());
        SelectRow(-1);
        const std::set<std::string> before = Listing();
        frame_->RunCommand(velk::ID_EDIT_PASTE);
        for (const std::string& name : Listing())
            if (!before.count(name)) {
                SelectRow(RowNamed(name));
                return std::filesystem::path(LibraryFolder()) / name;
            }
        ADD_FAILURE() << "no file written for " << item;
        return {};
    }
    std::set<std::string> Listing() {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(LibraryFolder()))
            names.insert(entry.path().filename().string());
        return names;
    }

    std::string settingsPath_;
    std::unique_ptr<CVelkSession> session_;
    CMainFrame* frame_ = nullptr;
    CVelkView* list_ = nullptr;
};

}  // namespace editorstest
