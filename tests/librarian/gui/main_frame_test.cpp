// The explorer window on real windows against the simulated synth: what the
// frame is made of, its title, the command route and the disabling of
// commands nobody handles, F6, the MIDI port dialog over the frame, the
// window a second start raises, a close during a transfer, and the start-up
// time to the identified device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <X11/keysym.h>

#include "device/MDevConfig.h"
#include "librarian/CVelkDoc.h"
#include "midifile/MidIOThread.h"
#include "librarian/wx/CDialogAbout.h"
#include "librarian/wx/CDialogDevice.h"
#include "librarian/wx/CLeftView.h"
#include "librarian/wx/CVelkView.h"
#include "librarian/wx/CVelkSession.h"
#include "resources/VelkCommandIds.h"
#include "tests/guitest/RealInput.h"
#include "tests/guitest/WhenModal.h"
#include "resources/wx/VelkMenuBuilder.h"
#include "simulator/SimSynthOnLoopback.h"
#include "tests/support/TestEnvironment.h"

namespace {

using guitest::WhenModal;

using namespace velk;
using Clock = std::chrono::steady_clock;

std::string SettingsPath() { return velktest::ConfigFile("velk-test.conf").string(); }

VelkOptions Simulated(uint32_t wireRate = 0) {
    VelkOptions options;
    options.simulate = true;
    options.wireRate = wireRate;
    return options;
}

// A session on the simulated Brontisel S with its window shown.
class MainFrameTest : public ::testing::Test {
protected:
    MainFrameTest() : session_(std::make_unique<CVelkSession>(Simulated(), SettingsPath())) {
        session_->GetDoc().GetDevConfig().SetPauses({}, {});
        frame_ = session_->CreateMainWindow({"/nonexistent", ""});
        frame_->Show();
    }
    ~MainFrameTest() override {
        session_.reset();
        std::filesystem::remove(SettingsPath());
    }

    // The identity reply is lost, so the detection's waiting loop pumps the
    // events at least once; a call it runs then answers with
    // AnswerIdentity. Nothing depends on how fast the threads run.
    void HoldIdentity() {
        session_->GetSimulator()->Synth().SetFault(SimReply::Identity, SimFault().WithSilence());
    }
    // The synth hears the identity request again and now answers it.
    void AnswerIdentity() {
        SimSynth& synth = session_->GetSimulator()->Synth();
        synth.ClearFaults();
        synth.OnMessage(std::vector<uint8_t>{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
    }

    std::unique_ptr<CVelkSession> session_;
    CMainFrame* frame_;
};

TEST_F(MainFrameTest, FrameHasItsMenusToolbarStatusPanesAndSplitter) {
    EXPECT_EQ(frame_->GetTitle(), "Brontisel SoundEditor");
    wxMenuBar* bar = frame_->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    const char* titles[] = {"&File", "&Edit", "&Setting", "&View", "&Help"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    EXPECT_NE(bar->FindItem(ToWxCommandId(ID_MIDI_DEVICES)), nullptr);

    wxToolBar* tools = frame_->GetToolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->GetToolsCount(), 10u);  // 8 buttons, 2 separators

    wxStatusBar* status = frame_->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 4);
    EXPECT_EQ(status->GetStatusText(0), "Ready");

    wxSplitterWindow* splitter = frame_->GetSplitter();
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(splitter->GetSashPosition(), CMainFrame::kTreeWidth);
    EXPECT_EQ(splitter->GetWindow1(), static_cast<wxWindow*>(frame_->GetTreeWindow()));
    EXPECT_EQ(splitter->GetWindow2(), static_cast<wxWindow*>(frame_->GetListWindow()));
}

TEST_F(MainFrameTest, TitleNeverShowsADocumentName) {
    session_->StartUp();
    frame_->RunCommand(ID_VIEW_LIST);
    EXPECT_EQ(frame_->GetTitle(), "Brontisel SoundEditor");
}

TEST_F(MainFrameTest, CommandsNobodyHandlesAreDisabledOthersEnabled) {
    session_->StartUp();
    // The tree is the active view: Open, New Folder and Select All are the
    // list's alone, so nobody on the route handles them and they are
    // disabled rather than left enabled as wx would.
    ASSERT_EQ(frame_->GetActiveView(), static_cast<wxWindow*>(frame_->GetTreeWindow()));
    for (int id : {ID_FILE_OPEN_ITEM, ID_FILE_NEW_FOLDER, ID_EDIT_SELECT_ALL})
        EXPECT_FALSE(frame_->UpdateCommand(id).enabled) << id;
    for (int id : {ID_MIDI_DEVICES, ID_HELP_DOCUMENT, ID_APP_ABOUT, ID_APP_EXIT, ID_SORT_BY_NAME,
                   ID_VIEW_DETAILS, ID_VIEW_TOOLBAR})
        EXPECT_TRUE(frame_->UpdateCommand(id).enabled) << id;

    // The menu items follow once wx updates them.
    wxMenuBar* bar = frame_->GetMenuBar();
    bar->GetMenu(0)->UpdateUI(frame_);
    EXPECT_FALSE(bar->FindItem(ToWxCommandId(ID_FILE_OPEN_ITEM))->IsEnabled());
    bar->GetMenu(2)->UpdateUI(frame_);
    EXPECT_TRUE(bar->FindItem(ToWxCommandId(ID_MIDI_DEVICES))->IsEnabled());
}

TEST_F(MainFrameTest, ViewStyleMarksFollowTheListAndTheSortMarkCanBeOnNone) {
    frame_->RunCommand(ID_VIEW_SMALLICON);
    EXPECT_EQ(frame_->UpdateCommand(ID_VIEW_SMALLICON).checked, std::optional<bool>(true));
    EXPECT_EQ(frame_->UpdateCommand(ID_VIEW_DETAILS).checked, std::optional<bool>(false));
    for (int id : {ID_SORT_BY_NAME, ID_SORT_BY_NUMBER, ID_SORT_BY_TYPE})
        EXPECT_EQ(frame_->UpdateCommand(id).checked, std::optional<bool>(false)) << id;
    EXPECT_EQ(frame_->UpdateCommand(ID_SORT_BY_NUMBER).text, std::optional<std::string>("by &Number"));
    frame_->RunCommand(ID_SORT_BY_TYPE);
    EXPECT_EQ(frame_->UpdateCommand(ID_SORT_BY_TYPE).checked, std::optional<bool>(true));
}

TEST_F(MainFrameTest, ActiveViewGetsTheCommandFirstAndF6SwitchesIt) {
    // A handler of the list's, for a command the tree does not take.
    int listSelects = 0;
    const int id = ToWxCommandId(ID_EDIT_SELECT_ALL);
    frame_->GetListWindow()->Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++listSelects; }, id);
    frame_->GetListWindow()->Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); }, id);

    EXPECT_EQ(frame_->GetActiveView(),
              static_cast<wxWindow*>(frame_->GetTreeWindow()));  // the first view at creation
    frame_->RunCommand(ID_EDIT_SELECT_ALL);
    EXPECT_EQ(listSelects, 0);
    EXPECT_FALSE(frame_->UpdateCommand(ID_EDIT_SELECT_ALL).enabled);

    frame_->RunCommand(ID_NEXT_PANE);
    EXPECT_EQ(frame_->GetActiveView(), static_cast<wxWindow*>(frame_->GetListWindow()));
    EXPECT_TRUE(frame_->UpdateCommand(ID_EDIT_SELECT_ALL).enabled);
    frame_->RunCommand(ID_EDIT_SELECT_ALL);
    EXPECT_EQ(listSelects, 1);

    frame_->RunCommand(ID_PREV_PANE);
    EXPECT_EQ(frame_->GetActiveView(), static_cast<wxWindow*>(frame_->GetTreeWindow()));

    // The focus landing in a pane makes it the active view.
    wxChildFocusEvent focus(frame_->GetListWindow());
    frame_->GetListWindow()->ProcessWindowEvent(focus);
    EXPECT_EQ(frame_->GetActiveView(), static_cast<wxWindow*>(frame_->GetListWindow()));
}

// The generic list control takes the focus in an inner window and passes
// no child-focus event up; it tells the list itself with a set-focus event.
// The menu bar's and the keys' commands must then go to the list, not the tree.
TEST_F(MainFrameTest, ClickInTheListMakesItTheActiveViewThoughNoChildFocusReachesTheFrame) {
    session_->StartUp();
    CLeftViewModel& tree = frame_->GetTreeWindow()->Model();
    tree.Select(tree.DeviceRoot()->children.at(0).get());  // the device, which the tree copies
    ASSERT_EQ(frame_->GetActiveView(), static_cast<wxWindow*>(frame_->GetTreeWindow()));

    wxFocusEvent focus(wxEVT_SET_FOCUS, frame_->GetListWindow()->GetId());
    focus.SetEventObject(frame_->GetListWindow());
    frame_->GetListWindow()->GetEventHandler()->ProcessEvent(focus);
    EXPECT_EQ(frame_->GetActiveView(), static_cast<wxWindow*>(frame_->GetListWindow()));
    // Nothing is selected in the list: its Copy is off, the tree's is not asked.
    EXPECT_FALSE(frame_->UpdateCommand(ID_EDIT_COPY).enabled);

    wxFocusEvent back(wxEVT_SET_FOCUS, frame_->GetTreeWindow()->GetId());
    back.SetEventObject(frame_->GetTreeWindow());
    frame_->GetTreeWindow()->GetEventHandler()->ProcessEvent(back);
    EXPECT_EQ(frame_->GetActiveView(), static_cast<wxWindow*>(frame_->GetTreeWindow()));
    EXPECT_TRUE(frame_->UpdateCommand(ID_EDIT_COPY).enabled);
}

TEST_F(MainFrameTest, CommandFromAViewsOwnMenuIsNotGivenToTheOtherView) {
    session_->StartUp();
    CLeftViewModel& tree = frame_->GetTreeWindow()->Model();
    tree.Select(tree.DeviceRoot()->children.at(0).get());  // the device, which the tree copies
    ASSERT_EQ(frame_->GetActiveView(), static_cast<wxWindow*>(frame_->GetTreeWindow()));
    ASSERT_TRUE(frame_->UpdateCommand(ID_EDIT_COPY).enabled);

    // The same command coming up from the list (its context menu), which
    // did not take it: the tree's state and handler stay out of it.
    wxUpdateUIEvent update(ToWxCommandId(ID_EDIT_COPY));
    update.SetEventObject(frame_->GetListWindow());
    frame_->ProcessWindowEvent(update);
    EXPECT_FALSE(update.GetEnabled());
}

TEST_F(MainFrameTest, PortDialogOpensOverTheFrameAndOkReconnectsKeepingTheDevice) {
    session_->StartUp();
    MDevConfig& config = session_->GetDoc().GetDevConfig();
    ASSERT_EQ(config.GetDeviceCount(), 1);
    const MDevDesc* device = config.GetDevice(0);

    WhenModal([this](wxDialog& dialog) {
        EXPECT_NE(dynamic_cast<CDialogDevice*>(&dialog), nullptr);
        EXPECT_EQ(dialog.GetParent(), frame_);
        // A second start now raises this dialog.
        EXPECT_EQ(session_->GetFrontWindow(), &dialog);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.ProcessWindowEvent(ok);
    });
    frame_->RunCommand(ID_MIDI_DEVICES);
    EXPECT_EQ(config.GetDeviceCount(), 1);
    EXPECT_EQ(config.GetDevice(0), device);
    EXPECT_EQ(session_->GetFrontWindow(), frame_);
}

TEST_F(MainFrameTest, AboutBoxIsModalOverTheFrame) {
    WhenModal([this](wxDialog& dialog) {
        EXPECT_NE(dynamic_cast<CDialogAbout*>(&dialog), nullptr);
        EXPECT_EQ(dialog.GetParent(), frame_);
        EXPECT_EQ(dialog.GetTitle(), "About Brontisel SoundEditor");
        dialog.EndModal(wxID_OK);
    });
    EXPECT_TRUE(frame_->RunCommand(ID_APP_ABOUT));
}

TEST_F(MainFrameTest, SecondStartRaisesTheProgressBoxDuringATransfer) {
    wxWindow* raised = nullptr;
    HoldIdentity();
    wxTheApp->CallAfter([&] {
        raised = session_->GetFrontWindow();
        AnswerIdentity();
    });
    session_->StartUp();  // the detection's waiting loop runs the call
    ASSERT_NE(raised, nullptr);
    EXPECT_NE(raised, frame_);
    EXPECT_EQ(raised->GetLabel(), "MIDI Transfering ...");
}

TEST_F(MainFrameTest, CloseDuringATransferIsDeferredUntilItEnds) {
    HoldIdentity();
    bool closed = true;
    wxTheApp->CallAfter([&] {
        EXPECT_TRUE(session_->GetDoc().IsTransferRunning());
        closed = frame_->Close();
        AnswerIdentity();
    });
    session_->StartUp();
    EXPECT_FALSE(closed);
    EXPECT_FALSE(frame_->IsBeingDeleted());  // the waiting loop's document survived
    wxTheApp->ProcessIdle();                 // the transfer is over: the close goes on
    wxTheApp->ProcessIdle();                 // and the window is deleted
    EXPECT_EQ(session_->GetMainWindow(), nullptr);
}

TEST(StartUpTimeTest, PrintsTheTimeToTheIdentifiedDevice) {
    // At the MIDI cable's rate, with the real pauses, from nothing to the
    // explorer showing the identified device.
    const auto start = Clock::now();
    VelkOptions options = Simulated(VelkOptions{}.wireRate);
    CVelkSession session(options, SettingsPath());
    CMainFrame* frame = session.CreateMainWindow({"/nonexistent", ""});
    frame->Show();
    session.StartUp();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    ASSERT_EQ(session.GetDoc().GetDevConfig().GetDeviceCount(), 1);
    // The identity request (6 bytes) and reply (15 bytes) on the cable.
    const auto reply = std::chrono::milliseconds((6 + 15) * 1000 / options.wireRate);
    const auto pauses = 2 * MidIOThread::kOpenPause;
    std::printf("start-up to the identified device: %lld ms (pauses %lld ms, reply %lld ms)\n",
                static_cast<long long>(elapsed.count()), static_cast<long long>(pauses.count()),
                static_cast<long long>(reply.count()));
    // Printed, not asserted: on a loaded machine the figure says more about
    // the load than about the program, and a timed test must not fail there.
    const auto budget = MDevConfig::kRestartPause + pauses + reply + std::chrono::milliseconds(150);
    std::printf("budget %lld ms: %s\n", static_cast<long long>(budget.count()),
                elapsed <= budget ? "met" : "missed");
}

// Caps Lock and Num Lock pressed on the keyboard, first with the focus in
// the frame, then in another program: each pane shows its text exactly
// while its lock is on.
TEST_F(MainFrameTest, LockIndicatorsFollowTheLockKeysInThisAndOtherPrograms) {
    wxStatusBar* status = frame_->GetStatusBar();
    guitest::XInput input;
    // Without a window manager the keys go to the window under the pointer.
    input.MoveTo(frame_->GetScreenRect().GetPosition() + frame_->GetSize() / 2);
    struct Case {
        unsigned long keysym;
        int pane;
        const char* text;
    };
    const Case cases[] = {{XK_Caps_Lock, 1, "CAP"}, {XK_Num_Lock, 2, "NUM"}};
    auto toggleAndCheck = [&](const Case& c) {
        const wxString before = status->GetStatusText(c.pane);
        ASSERT_TRUE(before.empty() || before == c.text) << before;
        const wxString after = before.empty() ? wxString(c.text) : wxString();
        input.Tap(c.keysym);
        EXPECT_TRUE(guitest::Until([&] { return status->GetStatusText(c.pane) == after; }))
            << c.text << " should read '" << after << "'";
    };
    for (const Case& c : cases) {
        toggleAndCheck(c);
        toggleAndCheck(c);
    }
    guitest::OtherProgramWindow other;
    ASSERT_TRUE(other.IsOpen());
    for (const Case& c : cases) toggleAndCheck(c);
    for (const Case& c : cases) toggleAndCheck(c);
}

// A transfer's waiting loop runs idle processing after every pass, hundreds
// of times a second: the frame's idle work must not ask the X server
// anything (each question is a synchronous round trip that stalls the
// window).
TEST_F(MainFrameTest, IdleProcessingSendsTheXServerNoRequests) {
    session_->StartUp();
    guitest::Settle();
    const unsigned long before = guitest::XRequestsSent();
    constexpr int kIdlePasses = 50;
    // As wx sends it: to the frame and every window inside it.
    std::function<void(wxWindow&)> sendIdle = [&](wxWindow& window) {
        wxIdleEvent idle;
        window.ProcessWindowEvent(idle);
        for (wxWindow* child : window.GetChildren()) sendIdle(*child);
    };
    for (int i = 0; i < kIdlePasses; ++i) sendIdle(*frame_);
    EXPECT_EQ(guitest::XRequestsSent() - before, 0u);
}

}  // namespace
